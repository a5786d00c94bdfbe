// The removable ingredients of a product as its `ingredients` column holds them.
#pragma once

#include <QStringList>
#include <optional>

namespace zivora::app {

struct Ingredients {
  // A JSON array of texts, or an older plain text separated by commas; none for no value.
  static QStringList read(const std::optional<QString>& field);
  // The typed text split at each ",", each piece trimmed, the empty ones dropped: a compact JSON
  // array with non-ASCII characters as they are, none when nothing is left.
  static std::optional<QString> fieldOf(const QString& typed);
};

}  // namespace zivora::app
