// The refusal of a change of the shop's time zone made from a screen that showed a zone another till has changed since.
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
};

}  // namespace zivora
