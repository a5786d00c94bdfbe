#include "modules/platform/views/review_stars.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include "config/app_colors.h"
#include "modules/platform/controllers/reviews_controller.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

// The outline with the full star drawn over its leading half.
QPixmap halfStar(int size, qreal ratio) {
  QPixmap picture = AppIcon::pixmap(QStringLiteral("star_border"), AppColors::warning, size, ratio);
  QPainter painter(&picture);
  const QPixmap full = AppIcon::pixmap(QStringLiteral("star"), AppColors::warning, size, ratio);
  painter.drawPixmap(QRectF(0, 0, size / 2.0, size), full, QRectF(0, 0, full.width() / 2.0, full.height()));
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
      icon->setPixmap(halfStar(iconSize, ratio));
    } else {
      icon->setPixmap(AppIcon::pixmap(star == ReviewsController::Star::Full ? QStringLiteral("star")
                                                                             : QStringLiteral("star_border"),
                                      AppColors::warning, iconSize, ratio));
    }
    row->addWidget(icon);
  }
}

}  // namespace zivora::app
