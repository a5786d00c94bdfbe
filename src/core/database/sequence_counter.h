// Business references such as "C-0001" drawn from named sequences kept in `ticket_counters`.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zivora {

class AppDatabase;

// A sequence's row ("seq:" and the key) only moves forward, and the highest reference already
// stored ("<prefix>-<digits>", exactly) sets a floor under it, so references typed in by hand or
// written before the sequence existed are never issued again. On PostgreSQL every draw holds the
// table lock on `ticket_counters` until its outermost transaction ends, so tills never draw the
// same number. A draw inside a caller's transaction commits with it.
class SequenceCounter {
 public:
  // Gives the reference texts currently stored for the sequence; called once the lock is held.
  using ExistingReferences = std::function<QStringList()>;

  // The prefix, "-" and the number padded with "0" to four digits.
  static QString nextReference(const AppDatabase& database, const QString& key, const QString& prefix,
                               const ExistingReferences& existing);
  // The bare number. A failure undoes the draw and reaches the caller.
  static qint64 nextSequence(const AppDatabase& database, const QString& key, const ExistingReferences& existing,
                             const QString& prefix);

  // Gives the highest number already stored for the sequence (0 for none); called once the lock
  // is held.
  using HighestStored = std::function<qint64()>;
  // The same draw for sequences stored as bare numbers (cash session numbers).
  static qint64 nextNumber(const AppDatabase& database, const QString& key, const HighestStored& highest);
};

}  // namespace zivora
