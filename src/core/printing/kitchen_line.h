// One line of a kitchen or bar ticket: what to prepare, how many, and how.
#pragma once

#include <QString>
#include <optional>

namespace zivora::printing {

struct KitchenLine {
  QString name;
  int quantity = 0;
  // Combo steps, extras, removed ingredients, kitchen note; may hold several lines.
  std::optional<QString> note;
};

}  // namespace zivora::printing
