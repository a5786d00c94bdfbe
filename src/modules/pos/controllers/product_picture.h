// Which picture a product's image value shows: none, the text itself, or the first of a JSON array of picture texts.
#pragma once

#include <QString>
#include <optional>

namespace zivora::app {

struct ProductPicture {
  // None for no value or an empty text; a text that begins with "[" gives the first element of
  // its JSON array, and none when it does not parse, is not an array, is empty or holds anything
  // but texts; any other text is the picture itself.
  static std::optional<QString> of(const std::optional<QString>& image);
};

}  // namespace zivora::app
