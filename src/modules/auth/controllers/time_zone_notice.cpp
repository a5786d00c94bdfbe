#include "modules/auth/controllers/time_zone_notice.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/database/shop_time_zone.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "core/utils/time_zone_words.h"

namespace zivora::app {

namespace {

// "« Paris (UTC+02:00) »".
QString quoted(const QTimeZone& zone, const QDateTime& at) {
  return QStringLiteral("« %1 »").arg(timeZoneInWords(zone, at));
}

}  // namespace

TimeZoneNotice::TimeZoneNotice(DatabaseService& database, QObject* parent) : QObject(parent), database_(database) {}

void TimeZoneNotice::load(std::function<void(const std::optional<QString>&)> done) {
  runInBackground(
      this,
      [&database = database_]() -> std::optional<QString> {
        const QTimeZone shop = database.shopTimeZone().zone();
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
  const QString shopInWords = quoted(shop, now);
  QString said = QStringLiteral("Ce poste est réglé sur le fuseau horaire %1, où il est %2, mais le fuseau horaire "
                                "de la boutique est %3, où il est %4.")
                     .arg(quoted(till, now), formatDayMonthTime(now.toTimeZone(till)), shopInWords,
                          formatDayMonthTime(now.toTimeZone(shop)));
  if (till.offsetFromUtc(now) == shop.offsetFromUtc(now)) {
    said += QStringLiteral(" Ces deux fuseaux ne gardent pas la même heure toute l’année.");
  }
  return said + QStringLiteral(" Les tickets sont numérotés et datés à l’heure de la boutique. Réglez le fuseau horaire "
                               "de cet ordinateur sur %1 dans ses paramètres de date et d’heure. Si c’est au contraire "
                               "le fuseau horaire de la boutique qui est faux, changez-le dans Paramètres, onglet "
                               "« Boutique » : chaque poste le suit dès sa prochaine connexion.")
                    .arg(shopInWords);
}

}  // namespace zivora::app
