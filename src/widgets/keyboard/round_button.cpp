/*
 * Sets itself up as a frameless, translucent window and paints a gradient disc with an icon in its
 * middle. It does not place itself, and a new icon name only asks for a repaint.
 */
#include "widgets/keyboard/round_button.h"

#include <QPainter>

#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/keyboard/keyboard_geometry.h"

namespace zivora {
namespace {

constexpr int iconPixels = 18;

}  // namespace

RoundButton::RoundButton(QWidget* owner)
    : QAbstractButton(owner), iconName_(QStringLiteral("keyboard")) {
  // Set by a call, because the QAbstractButton constructor takes a parent but no window flags.
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Leaves the corners outside the disc see-through.
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(KeyboardGeometry::buttonSize, KeyboardGeometry::buttonSize);
  const QString label = QStringLiteral("Clavier visuel");
  setAccessibleName(label);
  setToolTip(label);
}

void RoundButton::setIconName(const QString& name) {
  if (name == iconName_) return;
  iconName_ = name;
  update();
}

void RoundButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // One pixel in on each side, a disc of 30 in a button of 32, leaves room for the smoothed edge.
  const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(brandGradient(disc, layoutDirection()));
  painter.setOpacity(isDown() ? 0.8 : 1.0);
  painter.drawEllipse(disc);
  const QPointF corner = disc.center() - QPointF(iconPixels / 2.0, iconPixels / 2.0);
  painter.drawPixmap(corner, AppIcon::pixmap(iconName_, Qt::white, iconPixels, devicePixelRatioF()));
}

}  // namespace zivora
