#include "core/utils/left_to_right.h"

namespace zivora {

QString leftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

Qt::LayoutDirection ownDirection(const QString& text) {
  return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

int ownDirectionFlag(const QString& text) {
  return ownDirection(text) == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
}

}  // namespace zivora
