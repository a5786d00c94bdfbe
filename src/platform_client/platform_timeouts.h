// How long a platform request may wait for its connection, for each piece of its answer and in all.
#pragma once

#include <chrono>

namespace zivora {

struct PlatformTimeouts {
  std::chrono::milliseconds connect{15000};
  // Counted again from every piece of data sent or received.
  std::chrono::milliseconds receive{30000};
  // Counted from the start of the request, whatever moves: an answer trickling in never outlasts it.
  std::chrono::milliseconds total{120000};
};

}  // namespace zivora
