/*
 * Offers the clock check in two shapes: SQL that a statement carries itself, or a server time read
 * by the caller and compared here in C++.
 */
#include "core/database/database_clock.h"

#include <cstdlib>

#include "core/database/app_database.h"
#include "core/database/clock_apart.h"
#include "core/database/stored_forms.h"

namespace zivora {

QString DatabaseClock::nowSql(const AppDatabase& database) {
  return database.dialect() == SqlDialect::Postgres
             ? QStringLiteral("CAST(FLOOR(EXTRACT(EPOCH FROM clock_timestamp())) AS BIGINT)")
             : QStringLiteral("NULL");
}

QString DatabaseClock::nearSql(const AppDatabase& database, const QString& moment) {
  return QStringLiteral("(%1 IS NULL OR ABS(%1 - %2) <= %3)").arg(nowSql(database), moment).arg(kMostApartSeconds);
}

void DatabaseClock::hold(const QDateTime& moment, const std::optional<qint64>& databaseSeconds) {
  // Exactly 120 seconds apart still passes, 121 throws in either direction; an empty reading skips
  // the comparison.
  if (databaseSeconds && std::llabs(storedSeconds(moment) - *databaseSeconds) > kMostApartSeconds) {
    throw ClockApart(moment, dateTimeFromStoredSeconds(*databaseSeconds));
  }
}

}  // namespace zivora
