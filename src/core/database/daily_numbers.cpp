#include "core/database/daily_numbers.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "core/database/app_database.h"
#include "core/database/numbered_parameter.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/database/shop_time_zone_in_force.h"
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

// The condition that a kind's numbered row was made on the shop's day, its placeholders numbered after `params`. The
// last span runs on: a bound there would cost every draw a second comparison per row, for rows stored later than now,
// which only a clock running ahead makes, and which only raise the floor.
QString madeOn(const NumberedTable& numbered, const ShopTimeZone::Day& day, std::vector<SqlValue>& params) {
  QStringList spans;
  for (auto span = day.spans.begin(); span + 1 != day.spans.end(); ++span) {
    const QString from = bindNext(params, span->from);
    spans << QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(numbered.moment, from, bindNext(params, span->to));
  }
  spans << QStringLiteral("%1 >= %2").arg(numbered.moment, bindNext(params, day.spans.back().from));
  return spans.join(QStringLiteral(" OR "));
}

// The highest number of the kind stored on the shop's day, 0 when none; none when the settings no longer keep the zone
// the day was read in.
std::optional<qint64> highestOn(const AppDatabase& database, const QString& kind, const NumberedDay& day) {
  const NumberedTable numbered = numberedTable(kind);
  std::vector<SqlValue> params;
  const QString made = madeOn(numbered, day.day(), params);
  const QString kept = shopTimeZoneKeptColumn(database, day.zone(), params);
  std::optional<qint64> highest;
  database.executor().run(
      QStringLiteral("SELECT COALESCE(MAX(ticket_number), 0) AS m, %3 AS kept FROM %1 WHERE %2")
          .arg(numbered.table, made, kept),
      params, [&](const ResultRow& row) {
        if (shopTimeZoneKeptIn(row, 1)) highest = row.isNull(0) ? 0 : row.integer(0);
      });
  return highest;
}

// The counter row shared by the tills of a PostgreSQL database, drawn in one statement so a sale waits for one round
// trip only: one row for each kind and shop's date, on which concurrent draws of that date queue, and the date's
// stored numbers set a floor under it (they may have been written while the counter could not be used). A row of its
// own for each date, so that a till drawing for another date than the others (in the window of a change of the shop's
// zone, or with a clock behind theirs at midnight) never starts again a date whose numbers are drawn but not stored
// yet. Nothing is drawn, and none given, when the settings no longer keep the zone the day was read in.
std::optional<qint64> drawFromCounter(const AppDatabase& database, const QString& kind, const NumberedDay& day,
                                      const QString& riding, std::optional<QString>& ridden) {
  const NumberedTable numbered = numberedTable(kind);
  const ShopTimeZone::Day date = day.day();
  const QDateTime first = date.spans.front().from;
  std::vector<SqlValue> params{DailyNumbers::counterId(kind, first), storedSeconds(first)};
  const QString made = madeOn(numbered, date, params);
  const QString kept = shopTimeZoneStillKept(database, day.zone(), params);
  // The inserted next value is the floor plus one: the day's highest stored number + 2.
  const QString statement =
      QStringLiteral(
          "INSERT INTO ticket_counters (id, next_value, counter_date) "
          "SELECT ?1, (SELECT COALESCE(MAX(ticket_number), 0) + 2 FROM %1 WHERE %2), ?2 WHERE %3 "
          "ON CONFLICT (id) DO UPDATE SET next_value = GREATEST(ticket_counters.next_value, EXCLUDED.next_value - 1) "
          "+ 1 RETURNING next_value - 1 AS drawn")
          .arg(numbered.table, made, kept) +
      (riding.isEmpty() ? QString() : QStringLiteral(", ") + riding + QStringLiteral(" AS ridden"));
  bool answered = false;
  std::optional<qint64> drawn;
  database.executor().run(statement, params, [&](const ResultRow& row) {
    answered = true;
    if (!row.isNull(0)) drawn = row.integer(0);
    if (!riding.isEmpty()) ridden = row.isNull(1) ? QString() : row.text(1);
  });
  if (answered && !drawn) throw SqlError(QStringLiteral("The ticket counter gave no number"));
  return drawn;
}

// What `draw` gives in the zone the settings keep: a draw in a zone they no longer keep gives nothing, and the zone is
// read again before the next.
qint64 inZoneKept(const AppDatabase& database, NumberedDay& day, const std::function<std::optional<qint64>()>& draw) {
  for (int read = 0;; ++read) {
    if (const std::optional<qint64> drawn = draw()) return *drawn;
    if (read == NumberedDay::kReadsAgain) throw ShopTimeZoneChanged::atEveryDraw();
    day.readAgain(database);
  }
}

bool sharesCounter(const AppDatabase& database) { return database.dialect() == SqlDialect::Postgres; }

}  // namespace

QString DailyNumbers::counterId(const QString& kind, const QDateTime& firstMoment) {
  return kind + u'@' + QString::number(storedSeconds(firstMoment));
}

qint64 DailyNumbers::next(const AppDatabase& database, const QString& kind, NumberedDay& day) {
  std::optional<QString> ridden;
  return next(database, kind, day, {}, ridden);
}

qint64 DailyNumbers::next(const AppDatabase& database, const QString& kind, NumberedDay& day, const QString& riding,
                          std::optional<QString>& ridden) {
  if (!sharesCounter(database)) {
    return inZoneKept(database, day, [&]() -> std::optional<qint64> {
      const std::optional<qint64> highest = highestOn(database, kind, day);
      return highest ? std::optional(*highest + 1) : std::nullopt;
    });
  }
  try {
    return inZoneKept(database, day, [&] { return drawFromCounter(database, kind, day, riding, ridden); });
  } catch (const SqlError& error) {
    // Without the shared counter two tills could give the same number. The engine's code stays, so
    // that the cause is told as itself; a refusal of another kind (a right the session lacks, found
    // as this draw is the first statement of a new connection) passes as it is.
    throw SqlError(QStringLiteral("The ticket counter \"%1\" could not be drawn: %2").arg(kind, error.message()),
                   error.engineCode());
  }
}

DailyNumbers::DailyNumbers(const AppDatabase& database, QString kind, std::vector<qint64> given, NumberedDay& day,
                           const QString& riding)
    : database_(database), kind_(std::move(kind)), given_(std::move(given)), day_(day), numbers_(given_) {
  if (!sharesCounter(database_)) return;
  for (qint64& number : numbers_) {
    if (number == 0) number = next(database_, kind_, day_, ridden_ ? QString() : riding, ridden_);
  }
}

bool DailyNumbers::drawInWrite() {
  if (sharesCounter(database_)) return false;
  // None of the write's own rows is stored yet: its numbers count on from each other.
  numbers_ = given_;
  std::optional<qint64> last;
  for (qint64& number : numbers_) {
    if (number != 0) continue;
    if (!last) last = inZoneKept(database_, day_, [&] { return highestOn(database_, kind_, day_); });
    number = ++*last;
  }
  return last.has_value();
}

}  // namespace zivora
