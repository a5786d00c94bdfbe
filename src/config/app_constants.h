// Fixed texts of the product: its name, the brand line and the maker's web site.
#pragma once

#include <QString>
#include <QUrl>

namespace zivora {

struct AppConstants {
  static inline const QString appName = QStringLiteral("Zivora Pro");
  static inline const QString makerName = QStringLiteral("Halvarn Technology");
  static inline const QString makerDomain = QStringLiteral("halvarn.example");
  static inline const QUrl makerAddress{QStringLiteral("https://halvarn.example")};

  // The brand line, with the current year.
  static QString copyright();
};

}  // namespace zivora
