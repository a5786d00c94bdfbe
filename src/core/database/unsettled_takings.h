// The takings of a screen whose write ended without knowing whether it was stored: what the cashier is told of them, and which to look for when they are entered again.
#pragma once

#include <QSet>
#include <QString>

#include "core/database/taking_id.h"

namespace zivora {

class BackgroundFailure;

// Held by the screen's controller (or by a dialog that writes its form itself) and used on the UI
// thread only. A form keeps the id of its taking from one
// attempt to the next; an attempt whose outcome was unknown (CommitOutcomeUnknown) makes the next
// one under that id look for it first (TakingId::again), so that it is stored once.
class UnsettledTakings {
 public:
  static inline const QString movementTitle = QStringLiteral("Mouvement en cours de vérification");
  static inline const QString paymentTitle = QStringLiteral("Paiement en cours de vérification");
  static inline const QString movementMessage = QStringLiteral(
      "La connexion à la base de données a été perdue pendant l’enregistrement : le mouvement est peut-être "
      "enregistré, il est en cours de vérification. Ne le saisissez pas une seconde fois : « Enregistrer » dans "
      "cette fenêtre le vérifie d’abord et ne le compte qu’une fois.");
  static inline const QString paymentMessage = QStringLiteral(
      "La connexion à la base de données a été perdue pendant l’enregistrement : le paiement est peut-être "
      "enregistré, il est en cours de vérification. Ne le saisissez pas une seconde fois : le valider de nouveau "
      "dans cette fenêtre le vérifie d’abord et ne le compte qu’une fois.");
  static inline const QString rentalTitle = QStringLiteral("Location en cours de vérification");
  static inline const QString orderTitle = QStringLiteral("Commande en cours de vérification");
  static inline const QString rentalMessage = QStringLiteral(
      "La connexion à la base de données a été perdue pendant l’enregistrement : la location est peut-être "
      "enregistrée, elle est en cours de vérification. Ne la saisissez pas une seconde fois : « Enregistrer la "
      "location » dans cette fenêtre la vérifie d’abord et ne l’enregistre qu’une fois.");
  static inline const QString orderMessage = QStringLiteral(
      "La connexion à la base de données a été perdue pendant l’enregistrement : la commande est peut-être "
      "enregistrée, elle est en cours de vérification. Ne la saisissez pas une seconde fois : « Enregistrer » dans "
      "cette fenêtre la vérifie d’abord et ne l’enregistre qu’une fois.");

  // The attempt at the taking of that id; an empty id (no form keeps the taking) gives a new one.
  TakingId attempt(const QString& id) const {
    return id.isEmpty() ? TakingId::fresh() : TakingId{id, unknown_.contains(id)};
  }
  // After an attempt: true when its outcome is unknown, which the next attempt under that id then
  // settles first.
  bool failed(const QString& id, const BackgroundFailure& failure);
  void stored(const QString& id) { unknown_.remove(id); }
  // The taking of that id is being checked: the form it was typed in keeps the fields that make it
  // as they were sent (freezeWhileChecked), so that the next attempt, which settles it, stores those
  // and no others under that id.
  bool checking(const QString& id) const { return unknown_.contains(id); }

 private:
  QSet<QString> unknown_;
};

}  // namespace zivora
