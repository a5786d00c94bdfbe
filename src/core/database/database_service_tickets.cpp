// Daily ticket numbers, the shop's day they count in, their display code and the sale reference.
#include <QDebug>
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/atomic_writes.h"
#include "core/database/daily_numbers.h"
#include "core/database/database_service.h"
#include "core/database/sale_reference.h"
#include "core/database/shop_time_zone.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/database/shop_time_zone_in_force.h"
#include "core/database/shop_time_zone_not_changed.h"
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
  return keptForThisTill(*database, storedShopTimeZone(*database, getSettings(ShopTimeZone::keys())));
}

ShopTimeZone DatabaseService::readShopTimeZoneBypassingReadAhead(const AppDatabase& database) const {
  return keptForThisTill(database, storedShopTimeZone(database, database.getSettings(ShopTimeZone::keys())));
}

ShopTimeZone DatabaseService::keptForThisTill(const AppDatabase& database, ShopTimeZone zone) const {
  std::lock_guard lock(mutex_);
  // A database opened meanwhile keeps a zone of its own.
  if (db_.get() == &database) shopTimeZone_ = zone;
  return zone;
}

ShopTimeZone DatabaseService::checkedShopTimeZone() const {
  const ShopTimeZone known = shopTimeZone();
  return checkedShopTimeZone(known, shopTimeZoneStillKeptNow(*db(), known));
}

ShopTimeZone DatabaseService::checkedShopTimeZone(const ShopTimeZone& known, bool stillKept) const {
  return stillKept ? known : readShopTimeZoneBypassingReadAhead(*db());
}

ShopTimeZone DatabaseService::storedShopTimeZone(const AppDatabase& database,
                                                 const QHash<QString, QString>& stored) const {
  ShopTimeZone::Kept kept = ShopTimeZone::Kept::in(stored);
  if (!kept.zone) {
    // Of two first tills, the one whose row is in first gives the zone to both.
    sql::insert(database, database.settings(),
                SettingsCompanion::insert(
                    {.key = ShopTimeZone::settingKey, .value = QString::fromUtf8(tillTimeZone().id())}),
                sql::InsertMode::OrIgnore);
    settingsReadAhead_.written(ShopTimeZone::settingKey);
    kept = ShopTimeZone::Kept::in(database.getSettings(ShopTimeZone::keys()));
    if (!kept.zone) return ShopTimeZone(tillTimeZone());
  }
  ShopTimeZone zone = ShopTimeZone::read(std::move(kept), tillTimeZone());
  if (!zone.knowsKeptZone()) {
    qWarning().noquote() << "[DB] Unknown shop time zone, this till's own counts: " + *zone.kept().zone;
  }
  return zone;
}

// The moment a change of the shop's zone takes effect, read under its lock: now, and later than every sale and
// return stored before it, even one a till whose clock runs ahead stored, so that each keeps the day and the code its
// number counted in. Whole seconds, as those moments are stored.
QDateTime DatabaseService::changeMomentUnderLock(const AppDatabase& database) const {
  qint64 at = storedSeconds(now());
  database.executor().run(
      QStringLiteral("SELECT MAX(m) FROM (SELECT MAX(sold_at) AS m FROM sales UNION ALL "
                     "SELECT MAX(returned_at) FROM returns) AS stored"),
      {}, [&](const ResultRow& row) {
        if (!row.isNull(0)) at = std::max(at, row.integer(0) + 1);
      });
  return dateTimeFromStoredSeconds(at);
}

ShopTimeZone DatabaseService::changeShopTimeZone(const QTimeZone& expected, const QTimeZone& zone) {
  const std::shared_ptr<AppDatabase> open = db();
  const AppDatabase& database = *open;
  const ShopTimeZone changed = AtomicWrites::atomically(database, [&] {
    // Read as every till reads it: a name this computer does not know stands for its own zone, which the screen
    // showed, so that such a name can be set right too.
    const ShopTimeZone kept = storedShopTimeZone(database, database.getSettings(ShopTimeZone::keys()));
    if (kept.zone() != expected) throw ShopTimeZoneChanged(kept.zone(), now());
    if (kept.kept().zone == QString::fromUtf8(zone.id())) throw ShopTimeZoneNotChanged::alreadyKept(zone, now());
    const std::optional<ShopTimeZone> next = kept.changedTo(zone, changeMomentUnderLock(database));
    if (!next) throw ShopTimeZoneNotChanged::unreadableHistory();
    database.saveSetting(ShopTimeZone::earlierKey, next->kept().earlier.value_or(QString()));
    database.saveSetting(ShopTimeZone::settingKey, next->kept().zone.value_or(QString()));
    return *next;
  });
  settingsReadAhead_.written(ShopTimeZone::settingKey);
  settingsReadAhead_.written(ShopTimeZone::earlierKey);
  return keptForThisTill(database, changed);
}

qint64 DatabaseService::getNextTicketNumber() { return nextDailyCounter(DailyNumbers::kSale); }

qint64 DatabaseService::getNextReturnTicketNumber() { return nextDailyCounter(DailyNumbers::kReturn); }

qint64 DatabaseService::nextDailyCounter(const QString& kind) {
  NumberedDay day = numberedDay(now());
  return DailyNumbers::next(*db(), kind, day);
}

NumberedDay DatabaseService::numberedDay(const QDateTime& moment) const {
  return NumberedDay(shopTimeZone(), moment,
                     [this](const AppDatabase& database) { return readShopTimeZoneBypassingReadAhead(database); });
}

QString DatabaseService::formatTicketDisplay(qint64 ticketNumber, const QDateTime& moment,
                                             const ShopTimeZone& shopZone) {
  const QDate day = shopZone.dateOf(moment);
  const QChar zero = QLatin1Char('0');
  return QStringLiteral("%1%2%3").arg(day.day(), 2, 10, zero).arg(day.month(), 2, 10, zero).arg(ticketNumber, 4, 10, zero);
}

QString DatabaseService::generateReference() { return SaleReference::generate(); }

}  // namespace zivora
