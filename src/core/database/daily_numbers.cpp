#include "core/database/daily_numbers.h"

#include <QDateTime>
#include <optional>

#include "core/database/app_database.h"
#include "core/database/sql_error.h"
#include "core/database/stored_forms.h"

namespace zivora {

const QString DailyNumbers::kSale = QStringLiteral("sale");
const QString DailyNumbers::kReturn = QStringLiteral("return");

namespace {

// The table of a kind's numbered rows and the column of their moment.
struct NumberedTable {
  QString table;
  QString moment;
};

NumberedTable numberedTable(const QString& kind) {
  if (kind == DailyNumbers::kSale) return {QStringLiteral("sales"), QStringLiteral("sold_at")};
  return {QStringLiteral("returns"), QStringLiteral("returned_at")};
}

// The highest number of the kind stored since the day's midnight, 0 when none.
qint64 highestSince(const AppDatabase& database, const QString& kind, const QDateTime& midnight) {
  const NumberedTable numbered = numberedTable(kind);
  qint64 highest = 0;
  database.executor().run(QStringLiteral("SELECT COALESCE(MAX(ticket_number), 0) AS m FROM %1 WHERE %2 >= ?")
                              .arg(numbered.table, numbered.moment),
                          std::vector<SqlValue>{midnight}, [&](const ResultRow& row) {
                            if (!row.isNull(0)) highest = row.integer(0);
                          });
  return highest;
}

// The counter row shared by the tills of a PostgreSQL database, drawn in one statement so a sale waits for one round
// trip only: concurrent draws queue on the row, it restarts at 1 on a new day, and today's stored numbers set a floor
// under it (they may have been written while the counter could not be used).
qint64 drawFromCounter(const AppDatabase& database, const QString& kind, const QDateTime& midnight,
                       const QString& riding, std::optional<QString>& ridden) {
  const NumberedTable numbered = numberedTable(kind);
  // The inserted next value is the floor plus one: today's highest stored number + 2.
  const QString statement =
      QStringLiteral(
          "INSERT INTO ticket_counters (id, next_value, counter_date) "
          "VALUES (?1, (SELECT COALESCE(MAX(ticket_number), 0) + 2 FROM %1 WHERE %2 >= ?3), ?2) "
          "ON CONFLICT (id) DO UPDATE SET next_value = GREATEST(CASE WHEN ticket_counters.counter_date = "
          "EXCLUDED.counter_date THEN ticket_counters.next_value ELSE 1 END, EXCLUDED.next_value - 1) + 1, "
          "counter_date = EXCLUDED.counter_date RETURNING next_value - 1 AS drawn")
          .arg(numbered.table, numbered.moment) +
      (riding.isEmpty() ? QString() : QStringLiteral(", ") + riding + QStringLiteral(" AS ridden"));
  std::optional<qint64> drawn;
  database.executor().run(statement, std::vector<SqlValue>{kind, storedSeconds(midnight), midnight},
                          [&](const ResultRow& row) {
                            if (!row.isNull(0)) drawn = row.integer(0);
                            if (!riding.isEmpty()) ridden = row.isNull(1) ? QString() : row.text(1);
                          });
  if (!drawn) throw SqlError(QStringLiteral("The ticket counter gave no number"));
  return *drawn;
}

bool sharesCounter(const AppDatabase& database) { return database.dialect() == SqlDialect::Postgres; }

}  // namespace

qint64 DailyNumbers::next(const AppDatabase& database, const QString& kind, const QDateTime& midnight) {
  std::optional<QString> ridden;
  return next(database, kind, midnight, {}, ridden);
}

qint64 DailyNumbers::next(const AppDatabase& database, const QString& kind, const QDateTime& midnight,
                          const QString& riding, std::optional<QString>& ridden) {
  if (!sharesCounter(database)) return highestSince(database, kind, midnight) + 1;
  try {
    return drawFromCounter(database, kind, midnight, riding, ridden);
  } catch (const SqlError& error) {
    // Without the shared counter two tills could give the same number. The engine's code stays, so
    // that the cause is told as itself; a refusal of another kind (a right the session lacks, found
    // as this draw is the first statement of a new connection) passes as it is.
    throw SqlError(QStringLiteral("The ticket counter \"%1\" could not be drawn: %2").arg(kind, error.message()),
                   error.engineCode());
  }
}

DailyNumbers::DailyNumbers(const AppDatabase& database, QString kind, std::vector<qint64> given,
                           QDateTime midnight, const QString& riding)
    : database_(database),
      kind_(std::move(kind)),
      given_(std::move(given)),
      midnight_(std::move(midnight)),
      numbers_(given_) {
  if (!sharesCounter(database_)) return;
  for (qint64& number : numbers_) {
    if (number == 0) number = next(database_, kind_, midnight_, ridden_ ? QString() : riding, ridden_);
  }
}

void DailyNumbers::drawInWrite() {
  if (sharesCounter(database_)) return;
  // None of the write's own rows is stored yet: its numbers count on from each other.
  numbers_ = given_;
  std::optional<qint64> last;
  for (qint64& number : numbers_) {
    if (number != 0) continue;
    if (!last) last = highestSince(database_, kind_, midnight_);
    number = ++*last;
  }
}

}  // namespace zivora
