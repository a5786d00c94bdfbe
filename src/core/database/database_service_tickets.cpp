// Daily ticket numbers, the shop's day they count in, their display code and the sale reference.
#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/daily_numbers.h"
#include "core/database/database_service.h"
#include "core/database/sale_reference.h"
#include "core/database/shop_time_zone.h"
#include "core/database/table_statements.h"

namespace zivora {

QDateTime DatabaseService::now() const { return clock_(); }

QTimeZone DatabaseService::tillTimeZone() const {
  const QDateTime moment = now();
  const QTimeZone zone = moment.timeZone();
  return zone.isValid() ? zone : QTimeZone(moment.offsetFromUtc());
}

QTimeZone DatabaseService::shopTimeZone() const {
  const std::shared_ptr<AppDatabase> database = db();
  if (database->dialect() != SqlDialect::Postgres) return tillTimeZone();
  {
    std::lock_guard lock(mutex_);
    if (shopTimeZone_ && db_ == database) return *shopTimeZone_;
  }
  const QTimeZone zone = storedShopTimeZone(*database);
  std::lock_guard lock(mutex_);
  // A database opened meanwhile keeps a zone of its own.
  if (db_ == database) shopTimeZone_ = zone;
  return zone;
}

QTimeZone DatabaseService::storedShopTimeZone(const AppDatabase& database) const {
  const QTimeZone own = tillTimeZone();
  std::optional<QString> stored = getSetting(ShopTimeZone::settingKey);
  if (!stored) {
    // Of two first tills, the one whose row is in first gives the zone to both.
    sql::insert(database, database.settings(),
                SettingsCompanion::insert({.key = ShopTimeZone::settingKey, .value = QString::fromUtf8(own.id())}),
                sql::InsertMode::OrIgnore);
    settingsReadAhead_.written(ShopTimeZone::settingKey);
    stored = database.getSetting(ShopTimeZone::settingKey);
  }
  const QTimeZone named(stored.value_or(QString()).toUtf8());
  if (named.isValid()) return named;
  qWarning().noquote() << "[DB] Unknown shop time zone, this till's own counts: " + stored.value_or(QString());
  return own;
}

QDateTime DatabaseService::shopMidnight(const QDateTime& moment) const {
  return ShopTimeZone::midnightOf(moment, shopTimeZone());
}

qint64 DatabaseService::getNextTicketNumber() { return nextDailyCounter(DailyNumbers::kSale); }

qint64 DatabaseService::getNextReturnTicketNumber() { return nextDailyCounter(DailyNumbers::kReturn); }

qint64 DatabaseService::nextDailyCounter(const QString& kind) {
  return DailyNumbers::next(*db(), kind, shopMidnight(now()));
}

QString DatabaseService::formatTicketDisplay(qint64 ticketNumber, const QDateTime& moment, const QTimeZone& shopZone) {
  const QDate day = moment.toTimeZone(shopZone).date();
  const QChar zero = QLatin1Char('0');
  return QStringLiteral("%1%2%3").arg(day.day(), 2, 10, zero).arg(day.month(), 2, 10, zero).arg(ticketNumber, 4, 10, zero);
}

QString DatabaseService::generateReference() { return SaleReference::generate(); }

}  // namespace zivora
