// The ids and optional texts of rows the customer and supplier screens create.
#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace zivora::app {

class NewParty {
 public:
  // A new version-4 UUID without braces.
  static QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
  // The trimmed text, none when it is blank.
  static std::optional<QString> unlessBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  }
};

}  // namespace zivora::app
