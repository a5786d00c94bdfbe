// The Arabic interface font "Cairo", registered from the program's resources on first use.
#pragma once

#include <QString>

namespace zivora {

class CairoFont {
 public:
  static inline const QString family = QStringLiteral("Cairo");

  // Registers the five weights once; false when one of them could not be loaded.
  static bool ensureLoaded();
};

}  // namespace zivora
