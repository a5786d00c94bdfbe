/*
 * Runs two colours from the top left corner to the bottom right, swapped for right-to-left so that
 * the primary one stays on the leading side.
 */
#include "widgets/brand_gradient.h"

#include "config/app_colors.h"

namespace zivora {

QLinearGradient brandGradient(const QRectF& rect, Qt::LayoutDirection direction) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
  const bool rightToLeft = direction == Qt::RightToLeft;
  gradient.setColorAt(0, rightToLeft ? AppColors::accent : AppColors::primary);
  gradient.setColorAt(1, rightToLeft ? AppColors::primary : AppColors::accent);
  return gradient;
}

}  // namespace zivora
