// The program's purple-to-magenta gradient across a shape, following the reading direction.
#pragma once

#include <QLinearGradient>
#include <QRectF>

namespace zivora {

QLinearGradient brandGradient(const QRectF& rect, Qt::LayoutDirection direction);

}  // namespace zivora
