// Daily ticket numbers, their display code and the sale reference.
#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/sale_reference.h"
#include "core/database/sql_error.h"
#include "core/database/stored_forms.h"

namespace zivora {

namespace {

// The table of a kind's numbered rows and the column of their moment.
struct NumberedTable {
  QString table;
  QString moment;
};

NumberedTable numberedTable(const QString& kind) {
  if (kind == QLatin1String("sale")) return {QStringLiteral("sales"), QStringLiteral("sold_at")};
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

// The counter row shared by the tills, drawn in one statement so a sale waits for one round trip
// only: concurrent draws queue on the row, it restarts at 1 on a new day, and today's stored
// numbers set a floor under it (they may have been written while the counter could not be used).
qint64 drawFromCounter(const AppDatabase& database, const QString& kind, const QDateTime& midnight) {
  if (database.dialect() != SqlDialect::Postgres) {
    // SQLite knows no table lock: this fails as it always has, and the caller counts from the
    // stored numbers, which only a till that owns its file may do.
    database.executor().execute(QStringLiteral("LOCK TABLE ticket_counters IN EXCLUSIVE MODE"));
  }
  const NumberedTable numbered = numberedTable(kind);
  // The inserted next value is the floor plus one: today's highest stored number + 2.
  const QString statement =
      QStringLiteral(
          "INSERT INTO ticket_counters (id, next_value, counter_date) "
          "VALUES (?1, (SELECT COALESCE(MAX(ticket_number), 0) + 2 FROM %1 WHERE %2 >= ?3), ?2) "
          "ON CONFLICT (id) DO UPDATE SET next_value = GREATEST(CASE WHEN ticket_counters.counter_date = "
          "EXCLUDED.counter_date THEN ticket_counters.next_value ELSE 1 END, EXCLUDED.next_value - 1) + 1, "
          "counter_date = EXCLUDED.counter_date RETURNING next_value - 1 AS drawn")
          .arg(numbered.table, numbered.moment);
  std::optional<qint64> drawn;
  database.executor().run(statement, std::vector<SqlValue>{kind, storedSeconds(midnight), midnight},
                          [&](const ResultRow& row) {
                            if (!row.isNull(0)) drawn = row.integer(0);
                          });
  if (!drawn) throw SqlError(QStringLiteral("The ticket counter gave no number"));
  return *drawn;
}

}  // namespace

qint64 DatabaseService::getNextTicketNumber() { return nextDailyCounter(QStringLiteral("sale")); }

qint64 DatabaseService::getNextReturnTicketNumber() { return nextDailyCounter(QStringLiteral("return")); }

qint64 DatabaseService::nextDailyCounter(const QString& kind) {
  const QDateTime midnight = QDate::currentDate().startOfDay();
  std::shared_ptr<AppDatabase> database;
  try {
    database = db();
    return drawFromCounter(*database, kind, midnight);
  } catch (const std::exception& error) {
    // Without the shared counter two tills could give the same number: only the till that owns
    // its SQLite file may count on its own.
    if (database && database->dialect() == SqlDialect::Postgres) {
      const auto* sqlError = dynamic_cast<const SqlError*>(&error);
      throw SqlError(
          QStringLiteral("The ticket counter \"%1\" could not be drawn: %2").arg(kind, QString::fromUtf8(error.what())),
          sqlError ? sqlError->engineCode() : QString());
    }
    qWarning().noquote() << QStringLiteral("[DB] Compteur ") + kind + QStringLiteral(" en mode secours: ") +
                                QString::fromUtf8(error.what());
  }
  return highestSince(*db(), kind, midnight) + 1;
}

QString DatabaseService::formatTicketDisplay(qint64 ticketNumber, const QDateTime& date) {
  const QChar zero = QLatin1Char('0');
  return QStringLiteral("%1%2%3")
      .arg(date.date().day(), 2, 10, zero)
      .arg(date.date().month(), 2, 10, zero)
      .arg(ticketNumber, 4, 10, zero);
}

QString DatabaseService::generateReference() { return SaleReference::generate(); }

}  // namespace zivora
