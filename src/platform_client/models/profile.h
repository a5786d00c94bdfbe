// The linked platform account: its user, its company and the abilities that open platform functions.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zivora {

struct Profile {
  QString userName;
  QString userRole;
  QString companyCode;
  QString companyName;
  QStringList abilities;

  static Profile fromJson(const QJsonObject& json);
  // Exact, case-sensitive match.
  bool can(const QString& ability) const { return abilities.contains(ability); }
  bool operator==(const Profile&) const = default;
};

}  // namespace zivora
