#include "core/database/sequence_counter.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/database/table_statements.h"

namespace zivora {

namespace {

// The greatest number among the references written exactly as the prefix, "-" and digits; a
// reference of another form, or whose digits overflow, counts 0.
qint64 highestStored(const QStringList& references, const QString& prefix) {
  const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) + QStringLiteral("-([0-9]+)")));
  qint64 highest = 0;
  for (const QString& reference : references) {
    const QRegularExpressionMatch match = pattern.match(reference);
    if (!match.hasMatch()) continue;
    bool ok = false;
    const qint64 number = match.capturedView(1).toLongLong(&ok);
    if (ok) highest = std::max(highest, number);
  }
  return highest;
}

}  // namespace

QString SequenceCounter::nextReference(const AppDatabase& database, const QString& key, const QString& prefix,
                                       const ExistingReferences& existing) {
  const qint64 number = nextSequence(database, key, existing, prefix);
  return prefix + QLatin1Char('-') + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

qint64 SequenceCounter::nextSequence(const AppDatabase& database, const QString& key,
                                     const ExistingReferences& existing, const QString& prefix) {
  return nextNumber(database, key, [&] { return highestStored(existing(), prefix); });
}

qint64 SequenceCounter::nextNumber(const AppDatabase& database, const QString& key, const HighestStored& highest) {
  SqlExecutor& executor = database.executor();
  return executor.transaction([&] {
    if (executor.dialect() == SqlDialect::Postgres) {
      executor.execute(QStringLiteral("LOCK TABLE ticket_counters IN EXCLUSIVE MODE"));
    }
    const QString id = QStringLiteral("seq:") + key;
    const auto row = sql::selectOne(database, database.ticketCounters(), QStringLiteral("WHERE id = ?"), {id});
    const qint64 stored = row ? row->nextValue : 1;
    const qint64 floor = highest();
    const qint64 number = floor >= stored ? floor + 1 : stored;
    // The date is not used by sequences; it holds one fixed day.
    sql::insert(database, database.ticketCounters(),
                TicketCountersCompanion::insert(
                    {.id = id, .nextValue = number + 1, .counterDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0))}),
                sql::InsertMode::OrReplace);
    return number;
  });
}

}  // namespace zivora
