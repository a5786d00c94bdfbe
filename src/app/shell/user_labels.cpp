/*
 * Turns role ids and user names into shown labels by exact comparison: an empty role id gives
 * "Caissier", and a name of one space is kept as it is.
 */
#include "app/shell/user_labels.h"

namespace zivora::app {

QString UserLabels::role(const QString& roleId) {
  return roleId == QLatin1String("super_admin") ? QStringLiteral("Admin") : QStringLiteral("Caissier");
}

QString UserLabels::name(const QString& userName) {
  return userName.isEmpty() ? QStringLiteral("Utilisateur") : userName;
}

QString UserLabels::shortName(const QString& userName) { return userName.isEmpty() ? QStringLiteral("U") : userName; }

}  // namespace zivora::app
