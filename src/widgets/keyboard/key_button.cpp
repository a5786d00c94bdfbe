/*
 * Paints a key from its `Key` data and drives the press fade: `pressed` and `released` set the
 * target of `pressedFace_`, whose value blends the face colour and fades the shadow when the key
 * is painted. The widget is larger than the painted face by `gap` on each side, so the panel can
 * lay the keys out without spacing.
 */
#include "widgets/keyboard/key_button.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/face_transition.h"

namespace zivora {
namespace {

constexpr qreal cornerRadius = 10;
constexpr int gap = 3;
constexpr int fixedKeyHeight = 36;
constexpr int iconPixels = 22;
constexpr int pressDurationMs = 70;
const QColor pressedColor{0xED, 0xE9, 0xFE};
const QColor shadowColor{0x0F, 0x17, 0x2A, 28};

}  // namespace

KeyButton::KeyButton(const Key& key, QWidget* parent)
    : QAbstractButton(parent), key_(key), pressedFace_(new FaceTransition(this, pressDurationMs)) {
  setFocusPolicy(Qt::NoFocus);
  setAutoRepeat(false);
  setText(key.label);
  setAccessibleName(key.accessibleName());
  if (!key.icon.isEmpty()) setToolTip(key.semanticLabel);
  if (key.width > 0) {
    // A key of width 44 makes a widget of 50 x 42, so that the face left inside the gaps is 44 x
    // 36.
    setFixedSize(key.width + 2 * gap, fixedKeyHeight + 2 * gap);
  } else {
    // Ignoring the size hint lets the row's stretch factors, taken from `flex`, decide the width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  }
  connect(this, &QAbstractButton::pressed, pressedFace_, [this] { pressedFace_->setTarget(true); });
  connect(this, &QAbstractButton::released, pressedFace_, [this] { pressedFace_->setTarget(false); });
}

QSize KeyButton::sizeHint() const { return {40, 48}; }

void KeyButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = QRectF(rect()).adjusted(gap, gap, -gap, -gap);
  QPainterPath shape;
  shape.addRoundedRect(face, cornerRadius, cornerRadius);

  const bool highlighted = key_.accent || key_.active;
  if (highlighted) {
    painter.fillPath(shape, brandGradient(face, layoutDirection()));
  } else {
    QColor shadow = shadowColor;
    // The shadow goes as the key sinks: at a value of 0.5 the alpha of 28 drops to 14.
    shadow.setAlphaF(shadow.alphaF() * static_cast<float>(1.0 - pressedFace_->value()));
    painter.fillPath(shape.translated(0, 1), shadow);
    painter.fillPath(shape, pressedFace_->mix(AppColors::surface, pressedColor));
  }
  paintLabel(painter, face, highlighted ? QColor(Qt::white) : AppColors::text);
}

void KeyButton::paintLabel(QPainter& painter, const QRectF& face, const QColor& color) const {
  if (!key_.icon.isEmpty()) {
    const QPixmap icon = AppIcon::pixmap(key_.icon, color, iconPixels, devicePixelRatioF());
    const QPointF corner = face.center() - QPointF(iconPixels / 2.0, iconPixels / 2.0);
    painter.drawPixmap(corner, icon);
    return;
  }
  // The label shrinks until it fits the key.
  QFont font = this->font();
  font.setWeight(QFont::DemiBold);
  int pixelSize = key_.big ? 24 : 18;
  const qreal room = face.width() - 6;
  // Starts at 18 pixels, or 24 for a big key, and tries one less each time; 7 is the smallest size
  // tried, as reaching 6 ends the loop.
  do {
    font.setPixelSize(pixelSize);
  } while (QFontMetricsF(font).horizontalAdvance(key_.label) > room && --pixelSize > 6);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(face, Qt::AlignCenter, key_.label);
}

}  // namespace zivora
