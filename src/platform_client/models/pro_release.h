// The platform's answer to the version check of the desktop program.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

struct ProRelease {
  std::optional<QString> latest;
  bool updateAvailable = false;
  bool updateRequired = false;
  std::optional<QString> downloadUrl;
  std::optional<QString> notes;

  static ProRelease fromJson(const QJsonObject& json);
};

}  // namespace zivora
