// The refusal of an order's edit saved from a form loaded before another till changed the order.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora::app {

// Thrown inside the save's locked block before anything is written; message() is the French text.
class EventOrderChanged : public ShownError {
 public:
  // The first sentence of every message that tells a till it was too late.
  static inline const QString lead =
      QStringLiteral("Cette commande a été modifiée sur une autre caisse : rien n’a été enregistré.");

  // `statusLabel`: what the order is now, or empty when it is gone.
  explicit EventOrderChanged(const QString& statusLabel)
      : ShownError(statusLabel.isEmpty()
                       ? lead
                       : lead + QStringLiteral(" Elle est maintenant « ") + statusLabel + QStringLiteral(" ».")) {}
};

}  // namespace zivora::app
