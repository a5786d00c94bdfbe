// One product chosen in a combo menu line, with the choice's quantity times the line's quantity.
#pragma once

#include <QString>

namespace zivora {

struct MenuChoice {
  QString productId{};
  qint64 quantity = 0;
};

}  // namespace zivora
