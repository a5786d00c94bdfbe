/*
 * Compares the time zone of this computer with the shop's and, when their hours differ, builds a
 * French notice saying so and how to put either one right. Reading and wording both happen in the
 * background task, and only the finished text reaches the caller. The caller gets no text both
 * when the zones agree and when the reading failed, the latter being logged.
 */
#include "modules/auth/controllers/time_zone_notice.h"

#include <QDebug>
#include <QStringList>

#include "core/database/database_service.h"
#include "core/database/same_hour_not_all_year.h"
#include "core/database/shop_time_zone.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "core/utils/time_zone_words.h"

namespace zivora::app {

TimeZoneNotice::TimeZoneNotice(DatabaseService& database, QObject* parent) : QObject(parent), database_(database) {}

void TimeZoneNotice::load(bool managesShopSettings, std::function<void(const std::optional<QString>&)> done) {
  runInBackground(
      this,
      [&database = database_, managesShopSettings]() -> std::optional<QString> {
        const QTimeZone shop = database.shopTimeZone().zone();
        const QTimeZone till = database.tillTimeZone();
        // One instant serves the comparison and both displayed times, so the two clocks in the
        // notice differ by their zones alone.
        const QDateTime now = database.now();
        if (ShopTimeZone::readSameHours(till, shop, now)) return std::nullopt;
        return text(till, shop, now, managesShopSettings);
      },
      [done](const std::optional<QString>& text) { done(text); },
      [done](const QString& failure) {
        qWarning().noquote() << "[AUTH] The shop's time zone not read: " + clippedText(failure);
        done(std::nullopt);
      });
}

QString TimeZoneNotice::text(const QTimeZone& till, const QTimeZone& shop, const QDateTime& now,
                             bool managesShopSettings) {
  // The four values go into a single arg() call, which fills %1 to %4 in one pass: a percent sign
  // inside a zone's name is not taken for a placeholder.
  QString facts = QStringLiteral("Cet ordinateur et la boutique ne suivent pas le même fuseau horaire : cet ordinateur "
                                 "est réglé sur %1, où il est %2, et la boutique sur %3, où il est %4.")
                      .arg(quotedTimeZone(till, now), unbroken(formatDayMonthTime(now.toTimeZone(till))),
                           quotedTimeZone(shop, now), unbroken(formatDayMonthTime(now.toTimeZone(shop))));
  if (const std::optional<QString> apart = sameHourNotAllYear(till, shop, now)) facts += u' ' + *apart;
  facts += QStringLiteral(" Les tickets sont numérotés et datés à l’heure de la boutique.");
  QStringList paragraphs = {facts};
  // Either may be the wrong one: whoever may not change the shop's settings has it checked before touching either.
  if (!managesShopSettings) {
    paragraphs << QStringLiteral("Avant de changer quoi que ce soit, faites vérifier par la personne qui gère les "
                                 "paramètres de la boutique lequel des deux fuseaux est juste.");
  }
  // Both remedies are given to everyone. The first names the shop's zone as the one to set on this
  // computer; the second changes only its verb, depending on whether the reader may edit the
  // shop's settings.
  paragraphs << QStringLiteral("Si c’est le fuseau horaire de cet ordinateur qui est faux : réglez-le sur %1 dans ses "
                               "paramètres de date et d’heure.")
                    .arg(quotedTimeZone(shop, now))
             << QStringLiteral("Si c’est celui de la boutique qui est faux : %1 dans Paramètres, onglet %2 ; chaque "
                               "poste le suit dès son prochain ticket.")
                    .arg(managesShopSettings ? QStringLiteral("changez-le") : QStringLiteral("faites-le changer"),
                         inGuillemets(QStringLiteral("Boutique")));
  // Someone who manages the settings gets three paragraphs, anyone else four, separated by blank
  // lines.
  return paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace zivora::app
