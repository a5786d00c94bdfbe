#pragma once

#include <chrono>

namespace zivora {

// The time limits of a till's PostgreSQL session. The server enforces `statement` and
// `idleInTransaction`; the client bounds a connection attempt by connect + grace and every
// round trip by statement + grace, so a hung server never holds the till for longer.
struct PostgresTimeouts {
  std::chrono::milliseconds statement{30000};
  std::chrono::milliseconds connect{10000};
  std::chrono::milliseconds idleInTransaction{20000};
  std::chrono::milliseconds grace{5000};

  std::chrono::milliseconds connectBound() const { return connect + grace; }
  std::chrono::milliseconds roundTripBound() const { return statement + grace; }
};

}  // namespace zivora
