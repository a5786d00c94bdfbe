#include "core/utils/left_to_right.h"

namespace zivora {

QString leftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

}  // namespace zivora
