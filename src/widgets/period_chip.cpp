/*
 * Paints a whole chip by hand, from its pill to its icon and text. `setSelected` hands a target to
 * the FaceTransition, and `paintEvent` blends the unchosen and chosen looks by its current
 * `value()` and `mix()`. `sizeHint` and `paintEvent` rely on the same margins and icon sizes, so a
 * change to one has to be matched in the other.
 */
#include "widgets/period_chip.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/card_painting.h"
#include "widgets/face_transition.h"

namespace zivora {
namespace {

constexpr int iconPixels = 15;
constexpr int iconGap = 6;
constexpr int horizontalMargin = 14;
constexpr int verticalMargin = 8;
constexpr int changeDurationMs = 160;

}  // namespace

PeriodChip::PeriodChip(const QString& text, const QString& iconName, QWidget* parent)
    : QAbstractButton(parent), iconName_(iconName), face_(new FaceTransition(this, changeDurationMs)) {
  QFont chipFont = font();
  chipFont.setPixelSize(13);
  chipFont.setWeight(QFont::DemiBold);
  setFont(chipFont);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setLabel(text);
}

void PeriodChip::setSelected(bool selected) {
  // The flag changes at once, while the painted look follows over the length of the transition.
  selected_ = selected;
  face_->setTarget(selected);
}

void PeriodChip::setLabel(const QString& text) {
  setText(text);
  setAccessibleName(text);
  // The size policy is fixed and the width depends on the text, so the layout has to ask for the
  // hint again.
  updateGeometry();
}

// A text 50 pixels wide and 16 high with an icon gives 28 + 21 + 50 = 99 by 16 + 16 = 32.
QSize PeriodChip::sizeHint() const {
  const QFontMetrics metrics(font());
  const int iconWidth = iconName_.isEmpty() ? 0 : iconPixels + iconGap;
  return {2 * horizontalMargin + iconWidth + metrics.horizontalAdvance(text()),
          2 * verticalMargin + std::max(metrics.height(), iconPixels)};
}

void PeriodChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, so that the one-pixel outline falls on whole pixels and is not
  // cut at the edge.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = pill.height() / 2;
  QPainterPath shape;
  shape.addRoundedRect(pill, radius, radius);

  painter.fillPath(shape, AppColors::surface);
  painter.setPen(face_->mix(AppColors::border, Qt::transparent));
  painter.drawPath(shape);
  // The gradient fades in over the plain surface; the opacity is put back afterwards, or the icon
  // and text would fade with it.
  painter.setOpacity(face_->value());
  painter.fillPath(shape, brandGradient(pill, layoutDirection()));
  painter.setOpacity(1.0);

  QRect content = rect().adjusted(horizontalMargin, 0, -horizontalMargin, 0);
  if (!iconName_.isEmpty()) {
    const QRect iconRect = QStyle::alignedRect(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter,
                                               QSize(iconPixels, iconPixels), content);
    painter.drawPixmap(iconRect, AppIcon::pixmap(iconName_, face_->mix(AppColors::primary, Qt::white), iconPixels,
                                                 devicePixelRatioF()));
    const int used = iconPixels + iconGap;
    // Takes the icon and its gap off the side where the icon was drawn.
    content = layoutDirection() == Qt::RightToLeft ? content.adjusted(0, 0, -used, 0) : content.adjusted(used, 0, 0, 0);
  }
  painter.setPen(face_->mix(AppColors::text, Qt::white));
  drawOwnText(&painter, content, Qt::AlignLeading | Qt::AlignVCenter, text());
}

}  // namespace zivora
