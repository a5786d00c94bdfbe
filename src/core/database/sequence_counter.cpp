#include "core/database/sequence_counter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "core/database/table_statements.h"

namespace zivora {

namespace {

// The date is not used by sequences; their rows hold this one day.
const QDateTime kSequenceDay(QDate(2000, 1, 1), QTime(0, 0));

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
  SqlExecutor& executor = database.executor();
  return executor.transaction([&] {
    if (executor.dialect() == SqlDialect::Postgres) {
      executor.execute(QStringLiteral("LOCK TABLE ticket_counters IN EXCLUSIVE MODE"));
    }
    const QString id = QStringLiteral("seq:") + key;
    const auto row = sql::selectOne(database, database.ticketCounters(), QStringLiteral("WHERE id = ?"), {id});
    const qint64 stored = row ? row->nextValue : 1;
    const qint64 floor = highestStored(existing(), prefix);
    const qint64 number = floor >= stored ? floor + 1 : stored;
    sql::insert(database, database.ticketCounters(),
                TicketCountersCompanion::insert({.id = id, .nextValue = number + 1, .counterDate = kSequenceDay}),
                sql::InsertMode::OrReplace);
    return number;
  });
}

std::optional<qint64> SequenceCounter::drawNumber(const AppDatabase& database, const QString& key,
                                                  const QString& highestSql, const QString& condition,
                                                  std::span<const SqlValue> params) {
  // The row only moves forward, from above the highest number stored: the number drawn is the
  // greater of the row's next value and that number + 1 (the inserted value less one).
  const QString greatest =
      database.dialect() == SqlDialect::Postgres ? QStringLiteral("GREATEST") : QStringLiteral("MAX");
  const QString sql =
      QStringLiteral("INSERT INTO ticket_counters (id, next_value, counter_date) SELECT ?1, COALESCE((%1), 0) + 2, ?2 "
                     "WHERE %2 ON CONFLICT (id) DO UPDATE SET next_value = %3(ticket_counters.next_value, "
                     "excluded.next_value - 1) + 1 RETURNING next_value - 1")
          .arg(highestSql, condition, greatest);
  std::vector<SqlValue> bound{QStringLiteral("seq:") + key, kSequenceDay};
  bound.insert(bound.end(), params.begin(), params.end());
  std::optional<qint64> drawn;
  database.executor().run(sql, bound, [&](const ResultRow& row) { drawn = row.integer(0); });
  return drawn;
}

}  // namespace zivora
