// The lock-out bookkeeping of failed sign-ins: failures per sign-in key and the moment until which a key is refused.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

namespace zivora::app {

// Kept in memory only, for as long as the program runs; used from the UI thread only.
// 1st to 4th failure: no lock; 5th: 30 s, doubling to 240 s at the 8th, then 300 s at every
// further one. An expired lock keeps the count; a success clears both.
class LoginThrottle {
 public:
  // The one pair of tables of the running program.
  static LoginThrottle& shared();

  // The typed code without surrounding blanks, in lower case: codes differing only in that
  // share one counter.
  static QString keyOf(const QString& code);
  // The lock after that many failures, in seconds; none below five.
  static std::optional<qint64> lockSeconds(int failures);

  // While the key is locked at `now`: the whole seconds left plus one.
  std::optional<qint64> secondsLeft(const QString& key, const QDateTime& now) const;
  // Counts one failure; the length of the lock it sets, if any.
  std::optional<qint64> recordFailure(const QString& key, const QDateTime& now);
  void recordSuccess(const QString& key);

 private:
  QHash<QString, int> failures_;
  QHash<QString, QDateTime> lockedUntil_;
};

}  // namespace zivora::app
