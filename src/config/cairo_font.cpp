/*
 * Registers the Cairo weights with Qt from the program's resources, logging a warning for each
 * file that fails.
 */
#include "config/cairo_font.h"

#include <QDebug>
#include <QFontDatabase>

namespace zivora {

namespace {

bool registerWeights() {
  bool all = true;
  for (const char* weight : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
    const QString file = QStringLiteral(":/fonts/Cairo-%1.woff").arg(QLatin1String(weight));
    if (QFontDatabase::addApplicationFont(file) < 0) {
      qWarning().noquote() << "[UI] Font not loaded:" << file;
      all = false;
    }
  }
  return all;
}

}  // namespace

bool CairoFont::ensureLoaded() {
  // The static local runs the registration once, even when threads race here; a failure is kept,
  // not retried.
  static const bool loaded = registerWeights();
  return loaded;
}

}  // namespace zivora
