// The faces every printed text is drawn in, carried by the program: a ticket or a label is the same on every machine,
// whatever fonts and font settings it has, whatever its language and the application's font.
#pragma once

#include <QFont>
#include <QString>

namespace zivora::printing {

class PrintedFont {
 public:
  // DejaVu Sans and DejaVu Sans Mono under names of our own (fonts/make_printed_fonts.py), so that no installed font
  // of the same name is ever drawn in their place.
  static inline const QString sansFamily = QStringLiteral("Zivora Print Sans");
  static inline const QString monoFamily = QStringLiteral("Zivora Print Mono");

  // Proportional text, Latin and Arabic, `pixelSize` pixels of the picture (a label's points) high.
  static QFont sans(int pixelSize, bool bold = false);
  // The receipt picture's character grid, every character as wide as the others.
  static QFont mono(int pixelSize, bool bold = false);

  // Registers the four faces once; false when one of them could not be loaded.
  static bool ensureLoaded();
};

}  // namespace zivora::printing
