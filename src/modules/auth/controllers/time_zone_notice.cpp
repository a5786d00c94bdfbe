#include "modules/auth/controllers/time_zone_notice.h"

#include <QDebug>
#include <cstdlib>

#include "core/database/database_service.h"
#include "core/database/shop_time_zone.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"

namespace zivora::app {

namespace {

// "UTC+02:00", as the lists of time zones of a computer's settings show an offset.
QString offsetOf(const QTimeZone& zone, const QDateTime& at) {
  const int seconds = zone.offsetFromUtc(at);
  const int minutes = std::abs(seconds) / 60;
  return QStringLiteral("UTC") + QChar(seconds < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// "« Paris (UTC+02:00) »": the place the zone is named after, when it is named after one, and its offset.
QString inWords(const QTimeZone& zone, const QDateTime& at) {
  const QString id = QString::fromUtf8(zone.id());
  const QString place = id.section(u'/', -1).replace(u'_', u' ');
  const bool named = id.contains(u'/') && !id.startsWith(QLatin1String("Etc/"));
  const QString offset = offsetOf(zone, at);
  return QStringLiteral("« %1 »").arg(named ? QStringLiteral("%1 (%2)").arg(place, offset) : offset);
}

}  // namespace

TimeZoneNotice::TimeZoneNotice(DatabaseService& database, QObject* parent) : QObject(parent), database_(database) {}

void TimeZoneNotice::load(std::function<void(const std::optional<QString>&)> done) {
  runInBackground(
      this,
      [&database = database_]() -> std::optional<QString> {
        const QTimeZone shop = database.shopTimeZone();
        const QTimeZone till = database.tillTimeZone();
        const QDateTime now = database.now();
        if (ShopTimeZone::readSameHours(till, shop, now)) return std::nullopt;
        return text(till, shop, now);
      },
      [done](const std::optional<QString>& text) { done(text); },
      [done](const QString& failure) {
        qWarning().noquote() << "[AUTH] The shop's time zone not read: " + clippedText(failure);
        done(std::nullopt);
      });
}

QString TimeZoneNotice::text(const QTimeZone& till, const QTimeZone& shop, const QDateTime& now) {
  const QString shopInWords = inWords(shop, now);
  QString said = QStringLiteral("Ce poste est réglé sur le fuseau horaire %1, où il est %2, mais la boutique suit celui "
                                "de %3, où il est %4.")
                     .arg(inWords(till, now), formatDayMonthTime(now.toTimeZone(till)), shopInWords,
                          formatDayMonthTime(now.toTimeZone(shop)));
  if (till.offsetFromUtc(now) == shop.offsetFromUtc(now)) {
    said += QStringLiteral(" Ces deux fuseaux ne gardent pas la même heure toute l’année.");
  }
  return said + QStringLiteral(" Les tickets sont numérotés et datés à l’heure de la boutique. Réglez le fuseau horaire "
                               "de cet ordinateur sur %1 dans ses paramètres de date et d’heure.")
                    .arg(shopInWords);
}

}  // namespace zivora::app
