// Business references such as "C-0001" drawn from named sequences kept in `ticket_counters`.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

#include "core/database/sql_value.h"

namespace zivora {

class AppDatabase;

// A sequence's row ("seq:" and the key) only moves forward, and the highest reference already
// stored ("<prefix>-<digits>", exactly) sets a floor under it, so references typed in by hand or
// written before the sequence existed are never issued again. On PostgreSQL every draw of a
// reference holds the table lock on `ticket_counters` until its outermost transaction ends, so
// tills never draw the same number. A draw inside a caller's transaction commits with it.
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

  // The same sequence for numbers stored bare (cash session numbers), drawn in one statement that
  // commits on its own unless the caller's transaction holds it, so that a write numbered with it
  // may draw before its lock and never waits there on this trip; a write that then fails leaves a
  // gap. `highestSql`, a scalar query, reads the highest number stored; the number is drawn only
  // while `condition` holds, an SQL condition whose parameters are numbered from ?3 (`params`):
  // none when it does not hold.
  static std::optional<qint64> drawNumber(const AppDatabase& database, const QString& key, const QString& highestSql,
                                          const QString& condition, std::span<const SqlValue> params);
};

}  // namespace zivora
