// The refusals of what a till did in the shop's time zone as it had read it, when another till has changed it since.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "core/utils/shown_error.h"
#include "core/utils/time_zone_words.h"

namespace zivora {

// Thrown before anything is written; `kept` is the zone the settings keep now.
class ShopTimeZoneChanged : public ShownError {
 public:
  ShopTimeZoneChanged(const QTimeZone& kept, const QDateTime& at)
      : ShownError(QStringLiteral("Le fuseau horaire de la boutique a été changé sur un autre poste : rien n’a été "
                                  "enregistré. Il est maintenant %1.")
                       .arg(quotedTimeZone(kept, at))) {}

  // A ticket's number found the zone changed again each time this till read it anew: the ticket is not stored.
  static ShopTimeZoneChanged atEveryDraw() {
    return ShopTimeZoneChanged(
        QStringLiteral("Le fuseau horaire de la boutique a été changé sur d’autres postes à chaque fois que ce poste "
                       "prenait le numéro du ticket : le ticket n’a pas été enregistré. Réessayez."));
  }

 private:
  explicit ShopTimeZoneChanged(const QString& message) : ShownError(message) {}
};

}  // namespace zivora
