#include "core/printing/printed_font.h"

#include <QDebug>
#include <QFontDatabase>
#include <algorithm>

// The resources of a static library are linked only when something names them.
static void initPrintedFontsResource() { Q_INIT_RESOURCE(printed_fonts); }

namespace zivora::printing {

namespace {

bool registerFaces() {
  initPrintedFontsResource();
  bool all = true;
  for (const char* face : {"Sans", "Sans-Bold", "Mono", "Mono-Bold"}) {
    const QString file = QStringLiteral(":/printed_fonts/ZivoraPrint%1.ttf").arg(QLatin1String(face));
    if (QFontDatabase::addApplicationFont(file) < 0) {
      qWarning().noquote() << "[PRINT] Font not loaded:" << file;
      all = false;
    }
  }
  return all;
}

QFont printedFont(const QString& family, int pixelSize, bool bold) {
  PrintedFont::ensureLoaded();
  // Built from the family alone, not from the application's font, and with every property set and marked as set:
  // neither the application's font nor a painter's resolves anything into it.
  QFont font(family);
  font.setPixelSize(std::max(1, pixelSize));
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  // Outlines as drawn, black or white dots: the machine's hinting, antialiasing and subpixel settings have nothing
  // to choose. Characters the face lacks are not taken from whatever other font the machine has.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

}  // namespace

bool PrintedFont::ensureLoaded() {
  static const bool loaded = registerFaces();
  return loaded;
}

QFont PrintedFont::sans(int pixelSize, bool bold) { return printedFont(sansFamily, pixelSize, bold); }

QFont PrintedFont::mono(int pixelSize, bool bold) { return printedFont(monoFamily, pixelSize, bold); }

}  // namespace zivora::printing
