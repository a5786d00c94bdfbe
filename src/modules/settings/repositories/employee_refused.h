// The refusal of a change to the accounts: a missing field, a taken login code, or a change the signed-in user may not make.
#pragma once

#include <QString>
#include <stdexcept>

namespace zivora::app {

// Thrown before anything is written; what() is the French message for the error banner.
class EmployeeRefused : public std::invalid_argument {
 public:
  static inline const QString missingField = QStringLiteral("Tous les champs sont obligatoires");
  static inline const QString shortPassword = QStringLiteral("Le mot de passe doit contenir au moins 6 caracteres");
  static inline const QString takenCode = QStringLiteral("Ce code employe existe deja");
  static inline const QString notAllowed = QStringLiteral("Vous n\u2019avez pas le droit de gérer les utilisateurs");
  static inline const QString superAdminOnly =
      QStringLiteral("Seul un administrateur peut gérer le compte ou le rôle d\u2019un administrateur");
  static inline const QString ownAccount = QStringLiteral("Vous ne pouvez pas désactiver votre propre compte");
  static inline const QString lastAdmin = QStringLiteral("La boutique doit garder au moins un administrateur actif");

  explicit EmployeeRefused(const QString& message) : std::invalid_argument(message.toStdString()) {}

  QString message() const { return QString::fromStdString(what()); }
};

}  // namespace zivora::app
