// The pictures of a product as its `image` column holds them: none, one text, or a JSON array of texts.
#pragma once

#include <QStringList>
#include <optional>

namespace zivora::app {

struct ProductImages {
  // No value or empty text: none; a text not beginning with "[": that one picture; else a JSON
  // array of texts, none when it is not one.
  static QStringList decode(const std::optional<QString>& field);
  // None for no picture, the text itself for one, a compact JSON array for several.
  static std::optional<QString> encode(const QStringList& images);
};

}  // namespace zivora::app
