// The end of the program once its window has closed: background calls get a moment to finish, and one that hangs is
// abandoned with the process instead of being waited for.
#pragma once

#include <chrono>

namespace zivora::app {

class ServiceContainer;

// A server that never answers would otherwise keep the closed program alive until its connection
// times out, and a program started again meanwhile would share the till's local store with it.
class ProgramExit {
 public:
  // Long enough for an ordinary query or write to end.
  static constexpr std::chrono::milliseconds grace{1000};

  // When every background call has ended within `grace`, releases the services and returns.
  // Otherwise ends the process at once with `exitCode`: the calls still running use the services,
  // and a transaction they leave open is rolled back by its engine.
  static void finish(ServiceContainer& services, int exitCode);
};

}  // namespace zivora::app
