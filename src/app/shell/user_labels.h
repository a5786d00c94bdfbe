// How the shell names the signed-in user and their role.
#pragma once

#include <QString>

namespace zivora::app {

struct UserLabels {
  // "Admin" for "super_admin", "Caissier" for every other role.
  static QString role(const QString& roleId);
  // The name, "Utilisateur" when it is empty: the side bar and the menu's header.
  static QString name(const QString& userName);
  // The name, "U" when it is empty: the app bar's user button.
  static QString shortName(const QString& userName);
};

}  // namespace zivora::app
