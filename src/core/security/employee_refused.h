// The refusal of a change to the accounts or the roles: a missing field, a taken login code, a change the signed-in user
// may not make, or a role that changed on another till.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown before anything is written; what() is the French message for the error banner.
class EmployeeRefused : public ShownError {
 public:
  static inline const QString missingField = QStringLiteral("Tous les champs sont obligatoires");
  static inline const QString shortPassword = QStringLiteral("Le mot de passe doit contenir au moins 6 caracteres");
  static inline const QString takenCode = QStringLiteral("Ce code employe existe deja");
  static inline const QString notAllowed = QStringLiteral("Vous n\u2019avez pas le droit de gérer les utilisateurs");
  static inline const QString superAdminOnly =
      QStringLiteral("Seul un administrateur peut gérer le compte ou le rôle d\u2019un administrateur");
  static inline const QString ownAccount = QStringLiteral("Vous ne pouvez pas désactiver votre propre compte");
  static inline const QString lastAdmin = QStringLiteral("La boutique doit garder au moins un administrateur actif");
  static inline const QString outranked =
      QStringLiteral("Vous ne pouvez pas gérer le compte d\u2019un employé qui a des droits que vous n\u2019avez pas");
  static inline const QString keyNotHeld = QStringLiteral("Vous ne pouvez pas donner un accès que vous n\u2019avez pas");
  static inline const QString roleOutranked =
      QStringLiteral("Vous ne pouvez pas modifier un rôle qui a des accès que vous n\u2019avez pas");
  static inline const QString roleChanged =
      QStringLiteral("Ce rôle a été modifié sur une autre caisse. La liste des rôles a été rechargée.");
  static inline const QString roleGone = QStringLiteral("Ce rôle a été supprimé sur une autre caisse");

  explicit EmployeeRefused(const QString& message) : ShownError(message) {}
};

}  // namespace zivora
