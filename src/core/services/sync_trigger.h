// The start of one synchronisation round with the online platform, as the till asks for it after a sale, and what
// the synchronisation is doing, as the app bar shows it.
#pragma once

#include <QDateTime>
#include <QMetaObject>
#include <functional>

class QObject;

namespace zivora {

// The synchronisation's state at one moment.
struct SyncState {
  // How the last round ended.
  enum class Outcome { None, Done, NotLinked, Offline, OtherTill, Failed };

  bool online = false;
  bool running = false;
  // The pending entries of the current (or last) pass not settled yet.
  int pending = 0;
  // The queue entries given up, as counted at the end of the last queue pass.
  int inError = 0;
  Outcome last = Outcome::None;
  // When the last round ended; invalid before the first.
  QDateTime lastEnd{};
};

// Found in the service container under this type once the synchronisation exists; the till does
// without it until then.
class SyncTrigger {
 public:
  virtual ~SyncTrigger() = default;
  // Starts a round and returns without waiting; `done` (when given) runs on the UI thread once
  // the round has ended, whatever its outcome. A round never fails.
  virtual void syncAll(std::function<void()> done = {}) = 0;
  virtual SyncState state() const = 0;
  // Runs `changed` on the UI thread at every change of the state while `context` lives.
  virtual QMetaObject::Connection watch(QObject* context, std::function<void()> changed) = 0;
  // Puts the entries given up back in the queue with their tries counted from 0, then starts a
  // round. A failure is logged and leaves them in error.
  virtual void requeueErrors() = 0;
};

}  // namespace zivora
