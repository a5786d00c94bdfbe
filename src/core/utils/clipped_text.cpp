/*
 * Cuts long text and marks the cut.
 */
#include "core/utils/clipped_text.h"

namespace zivora {

QString clippedText(const QString& text, qsizetype maxLength) {
  if (text.size() <= maxLength) return text;
  qsizetype kept = maxLength;
  // A high surrogate left last would lose its other half.
  if (kept > 0 && text.at(kept - 1).isHighSurrogate()) --kept;
  return text.left(kept) + QChar(0x2026);
}

}  // namespace zivora
