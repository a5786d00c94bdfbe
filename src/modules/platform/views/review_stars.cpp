#include "modules/platform/views/review_stars.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include "config/app_colors.h"
#include "modules/platform/controllers/reviews_controller.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

// The outline with the full star drawn over its leading half: the left one on a left-to-right screen, the right one
// on a right-to-left screen, where the row of stars fills from the right.
QPixmap halfStar(int size, qreal ratio, Qt::LayoutDirection direction) {
  QPixmap picture = AppIcon::pixmap(QStringLiteral("star_border"), AppColors::warning, size, ratio);
  QPainter painter(&picture);
  const QPixmap full = AppIcon::pixmap(QStringLiteral("star"), AppColors::warning, size, ratio);
  const qreal from = direction == Qt::RightToLeft ? 0.5 : 0.0;
  painter.drawPixmap(QRectF(size * from, 0, size / 2.0, size), full,
                     QRectF(full.width() * from, 0, full.width() / 2.0, full.height()));
  return picture;
}

}  // namespace

ReviewStars::ReviewStars(double rating, int iconSize, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const qreal ratio = devicePixelRatioF();
  for (const ReviewsController::Star star : ReviewsController::stars(rating)) {
    auto* icon = new QLabel(this);
    if (star == ReviewsController::Star::Half) {
      icon->setPixmap(halfStar(iconSize, ratio, layoutDirection()));
    } else {
      icon->setPixmap(AppIcon::pixmap(star == ReviewsController::Star::Full ? QStringLiteral("star")
                                                                             : QStringLiteral("star_border"),
                                      AppColors::warning, iconSize, ratio));
    }
    row->addWidget(icon);
  }
}

}  // namespace zivora::app
