// Daily ticket numbers, the shop's day they count in, their display code and the sale reference.
#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/daily_numbers.h"
#include "core/database/database_service.h"
#include "core/database/sale_reference.h"
#include "core/database/shop_time_zone.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/database/stored_forms.h"
#include "core/database/table_statements.h"

namespace zivora {

QDateTime DatabaseService::now() const { return clock_(); }

QTimeZone DatabaseService::tillTimeZone() const {
  const QDateTime moment = now();
  const QTimeZone zone = moment.timeZone();
  return zone.isValid() ? zone : QTimeZone(moment.offsetFromUtc());
}

ShopTimeZone DatabaseService::shopTimeZone() const {
  {
    std::lock_guard lock(mutex_);
    if (shopTimeZone_) return *shopTimeZone_;
  }
  return readShopTimeZone();
}

ShopTimeZone DatabaseService::readShopTimeZone() const {
  const std::shared_ptr<AppDatabase> database = db();
  ShopTimeZone zone = storedShopTimeZone(*database);
  std::lock_guard lock(mutex_);
  // A database opened meanwhile keeps a zone of its own.
  if (db_ == database) shopTimeZone_ = zone;
  return zone;
}

ShopTimeZone DatabaseService::storedShopTimeZone(const AppDatabase& database) const {
  std::optional<ShopTimeZone> kept = shopTimeZoneIn(getSettings(ShopTimeZone::keys()));
  if (kept) return *kept;
  // Of two first tills, the one whose row is in first gives the zone to both.
  sql::insert(database, database.settings(),
              SettingsCompanion::insert(
                  {.key = ShopTimeZone::settingKey, .value = QString::fromUtf8(tillTimeZone().id())}),
              sql::InsertMode::OrIgnore);
  settingsReadAhead_.written(ShopTimeZone::settingKey);
  return shopTimeZoneIn(database.getSettings(ShopTimeZone::keys())).value_or(ShopTimeZone(tillTimeZone()));
}

std::optional<ShopTimeZone> DatabaseService::shopTimeZoneIn(const QHash<QString, QString>& stored) const {
  if (!stored.contains(ShopTimeZone::settingKey)) return std::nullopt;
  const QString name = stored.value(ShopTimeZone::settingKey);
  std::vector<ShopTimeZone::Earlier> earlier = ShopTimeZone::earlierFromText(stored.value(ShopTimeZone::earlierKey));
  const QTimeZone named(name.toUtf8());
  if (named.isValid()) return ShopTimeZone(named, std::move(earlier));
  qWarning().noquote() << "[DB] Unknown shop time zone, this till's own counts: " + name;
  return ShopTimeZone(tillTimeZone(), std::move(earlier));
}

ShopTimeZone DatabaseService::changeShopTimeZone(const QTimeZone& expected, const QTimeZone& zone) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  // Whole seconds, as the moments it is compared with are stored.
  const QDateTime at = dateTimeFromStoredSeconds(storedSeconds(now()));
  const ShopTimeZone changed = AtomicWrites::atomically(database, [&] {
    // Read as every till reads it: a name this computer does not know stands for its own zone, which the screen
    // showed, so that such a name can be set right too.
    const ShopTimeZone kept =
        shopTimeZoneIn(database.getSettings(ShopTimeZone::keys())).value_or(ShopTimeZone(tillTimeZone()));
    if (kept.zone() != expected) throw ShopTimeZoneChanged(kept.zone(), at);
    const ShopTimeZone next = kept.changedTo(zone, at);
    database.saveSetting(ShopTimeZone::earlierKey, ShopTimeZone::earlierText(next.earlier()));
    database.saveSetting(ShopTimeZone::settingKey, QString::fromUtf8(zone.id()));
    return next;
  });
  settingsReadAhead_.written(ShopTimeZone::settingKey);
  settingsReadAhead_.written(ShopTimeZone::earlierKey);
  std::lock_guard lock(mutex_);
  if (db_ == open) shopTimeZone_ = changed;
  return changed;
}

qint64 DatabaseService::getNextTicketNumber() { return nextDailyCounter(DailyNumbers::kSale); }

qint64 DatabaseService::getNextReturnTicketNumber() { return nextDailyCounter(DailyNumbers::kReturn); }

qint64 DatabaseService::nextDailyCounter(const QString& kind) {
  return DailyNumbers::next(*db(), kind, shopTimeZone().dayOf(now()));
}

QString DatabaseService::formatTicketDisplay(qint64 ticketNumber, const QDateTime& moment,
                                             const ShopTimeZone& shopZone) {
  const QDate day = shopZone.dateOf(moment);
  const QChar zero = QLatin1Char('0');
  return QStringLiteral("%1%2%3").arg(day.day(), 2, 10, zero).arg(day.month(), 2, 10, zero).arg(ticketNumber, 4, 10, zero);
}

QString DatabaseService::generateReference() { return SaleReference::generate(); }

}  // namespace zivora
