// The start of one synchronisation round with the online platform, as the till asks for it after a sale.
#pragma once

#include <functional>

namespace zivora {

// Found in the service container under this type once the synchronisation exists; the till does
// without it until then.
class SyncTrigger {
 public:
  virtual ~SyncTrigger() = default;
  // Starts a round and returns without waiting; `done` (when given) runs on the UI thread once
  // the round has ended, whatever its outcome. A round never fails.
  virtual void syncAll(std::function<void()> done = {}) = 0;
};

}  // namespace zivora
