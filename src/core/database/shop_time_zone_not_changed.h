// The refusal of a change of the shop's time zone that the shop's settings themselves give reason to make no change.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "core/utils/shown_error.h"
#include "core/utils/time_zone_words.h"

namespace zivora {

// Thrown before anything is written.
class ShopTimeZoneNotChanged : public ShownError {
 public:
  // The settings keep `zone` already.
  static ShopTimeZoneNotChanged alreadyKept(const QTimeZone& zone, const QDateTime& at) {
    return ShopTimeZoneNotChanged(
        QStringLiteral("%1 est déjà le fuseau horaire de la boutique.").arg(quotedTimeZone(zone, at)));
  }
  // The zones left are kept in a form this computer cannot add an entry to: rewriting them would lose them.
  static ShopTimeZoneNotChanged unreadableHistory() {
    return ShopTimeZoneNotChanged(
        QStringLiteral("Les fuseaux horaires que la boutique a suivis avant celui-ci sont enregistrés sous une forme "
                       "que ce poste ne sait pas lire : le fuseau horaire n’a pas été changé, pour ne pas les perdre."));
  }

 private:
  explicit ShopTimeZoneNotChanged(const QString& message) : ShownError(message) {}
};

}  // namespace zivora
