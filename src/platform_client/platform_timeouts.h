// How long a platform request waits for its connection, and for each piece of its answer.
#pragma once

#include <chrono>

namespace zivora {

struct PlatformTimeouts {
  std::chrono::milliseconds connect{15000};
  // Counted again from every piece of data sent or received.
  std::chrono::milliseconds receive{30000};
};

}  // namespace zivora
