// The end of the program once its window has closed: background calls get a moment to finish, and one that hangs is
// abandoned with the process instead of being waited for.
#pragma once

#include <chrono>

namespace zivora {

class ServiceContainer;

namespace app {

// A server that never answers would otherwise keep the closed program alive until its connection
// times out, and a program started again meanwhile would share the till's local store with it.
class ProgramExit {
 public:
  // Long enough for an ordinary query or write to end.
  static constexpr std::chrono::milliseconds grace{1000};

  // When every background call (the database threads and Qt's global pool) has ended within
  // `grace`, releases the services and returns. Otherwise ends the process at once with
  // `exitCode`, the services left in place: the calls still running use them, and a transaction
  // they leave open is rolled back by its engine.
  static void finish(ServiceContainer& services, int exitCode);
};

}  // namespace app
}  // namespace zivora
