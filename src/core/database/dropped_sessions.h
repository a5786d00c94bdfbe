// The server sessions of the PostgreSQL connections that a till dropped while a block may still have been on its way to them, kept in the till's local store until a later connection of the till has ended them.
#pragma once

#include <QByteArray>
#include <mutex>
#include <vector>

namespace zivora {

class LocalStore;

// Kept by the till's data-access service and shared by the executors it opens one after another, so
// that the executor of a reopened database still ends what the one before it dropped; kept in the
// till's local store too, so that the first connection after a restart still ends what the till
// dropped before it. Safe to use from any thread.
class DroppedSessions {
 public:
  // A session's server process: the server it runs on (its host, port and database), its process
  // id and the moment it started (in microseconds since the epoch), which tells it apart from a
  // later process given the same id.
  struct Process {
    QByteArray server;
    int pid = 0;
    qint64 startedMicros = 0;
    bool operator==(const Process&) const = default;
  };

  // Without a store the sessions last as long as this object.
  explicit DroppedSessions(LocalStore* store = nullptr);

  void add(Process process);
  // Those still to be ended on that server.
  std::vector<Process> on(const QByteArray& server) const;
  // Those confirmed ended, no longer listed.
  void ended(const std::vector<Process>& processes);

 private:
  // Writes the list to the store; a store that cannot be written leaves the list kept in memory.
  void keep() const;

  LocalStore* store_;
  mutable std::mutex mutex_;
  std::vector<Process> processes_;
};

}  // namespace zivora
