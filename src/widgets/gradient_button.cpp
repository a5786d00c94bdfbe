/*
 * Draws a button by hand from two flags, hasAction_ and loading_. Their setters both go through
 * refresh, which derives the enabled state and the spinner's visibility and asks for a repaint.
 * paintEvent then draws the bar and, unless the button is busy, a centred icon and label; the
 * spinner is a child widget that paints itself.
 */
#include "widgets/gradient_button.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/busy_spinner.h"
#include "widgets/card_painting.h"

namespace zivora {

namespace {

constexpr int barHeight = 48;
constexpr int glyphSize = 18;
constexpr int gap = 8;
constexpr qreal cornerRadius = 12;

}  // namespace

GradientButton::GradientButton(const QString& label, const QString& iconName, QWidget* parent)
    : QAbstractButton(parent), iconName_(iconName), spinner_(new BusySpinner(20, 2, Qt::white, this)) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont labelFont = font();
  labelFont.setPixelSize(15);
  labelFont.setWeight(QFont::Bold);
  setFont(labelFont);
  spinner_->hide();
  auto* shadow = new QGraphicsDropShadowEffect(this);
  QColor shadowColor = AppColors::primary;
  shadowColor.setAlpha(50);
  shadow->setColor(shadowColor);
  shadow->setOffset(0, 4);
  shadow->setBlurRadius(12);
  // The button takes ownership of the effect.
  setGraphicsEffect(shadow);
}

void GradientButton::setHasAction(bool hasAction) {
  hasAction_ = hasAction;
  refresh();
}

void GradientButton::setLoading(bool loading) {
  loading_ = loading;
  refresh();
}

void GradientButton::refresh() {
  // The flags stay apart so that the end of loading brings back the right state: an action taken
  // away while busy leaves the button disabled afterwards.
  setEnabled(hasAction_ && !loading_);
  spinner_->setVisible(loading_);
  update();
}

// A busy button is disabled too, so loading_ is asked separately to keep it from fading.
qreal GradientButton::opacity() const { return isEnabled() || loading_ ? 1.0 : 0.6; }

QSize GradientButton::sizeHint() const {
  const int labelWidth = fontMetrics().horizontalAdvance(text());
  return {glyphSize + gap + labelWidth + 48, barHeight};
}

QSize GradientButton::minimumSizeHint() const { return {barHeight, barHeight}; }

void GradientButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity());
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // A rectangle without height makes the brand gradient run straight from start to end.
  const QLinearGradient gradient = brandGradient(QRectF(0, 0, width(), 0), layoutDirection());
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  painter.fillPath(shape, isDown() ? QBrush(AppColors::primary.darker(110)) : QBrush(gradient));
  // Centred at each paint, and before the early return, so that the spinner follows the button's
  // present size.
  spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
  if (loading_) return;

  const int labelWidth = fontMetrics().horizontalAdvance(text());
  const int contentWidth = glyphSize + gap + labelWidth;
  // Icon, gap and label are centred as one block: 300 wide with a label of 100 gives a content of
  // 126 and a start of 87. The icon then stands at 87 and the label at 113, or right to left the
  // label at 87 and the icon at 195.
  const int start = (width() - contentWidth) / 2;
  const QRect iconRect(rightToLeft ? start + labelWidth + gap : start, (height() - glyphSize) / 2, glyphSize,
                       glyphSize);
  const QRect labelRect(rightToLeft ? start : start + glyphSize + gap, 0, labelWidth, height());
  painter.drawPixmap(iconRect, AppIcon::pixmap(AppIcon::along(iconName_, layoutDirection()), Qt::white, glyphSize,
                                               devicePixelRatioF()));
  painter.setPen(Qt::white);
  // The rectangle is mirrored already; AlignAbsolute keeps Qt from swapping left for right a
  // second time.
  drawOwnText(&painter, labelRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, text());
}

}  // namespace zivora
