/*
 * Draws a module's tile by hand underneath ordinary child widgets. setOn() changes the switch and
 * the icon at once and gives the FaceTransition its new target; paintEvent() then reads the
 * transition's value, 0 for off and 1 for on, to blend the two looks. The layout places the badge
 * label, and the painting follows its geometry.
 */
#include "modules/settings/views/module_tile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/face_transition.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

// The icon is centred in the badge, which leaves (42 - 24) / 2 = 9 pixels on each side.
constexpr int badgeSize = 42;
constexpr int iconSize = 24;
constexpr int changeDurationMs = 180;
constexpr qreal tileRadius = 14;
constexpr qreal badgeRadius = 12;
const QColor offBackground(0xF8, 0xFA, 0xFC);

}  // namespace

ModuleTile::ModuleTile(const QString& icon, const QString& title, const QString& description, QWidget* parent)
    : QFrame(parent),
      icon_(icon),
      badge_(new QLabel(this)),
      title_(new QLabel(this)),
      toggle_(new ToggleSwitch(QString(), this)),
      face_(new FaceTransition(this, changeDurationMs)) {
  badge_->setFixedSize(badgeSize, badgeSize);
  badge_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  title_->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg(AppColors::text.name()));
  auto* explained = new QLabel(description, this);
  explained->setWordWrap(true);
  explained->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  setTitle(title);
  toggle_->setCursor(Qt::PointingHandCursor);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title_);
  texts->addWidget(explained);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  row->addWidget(badge_, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  row->addWidget(toggle_, 0, Qt::AlignTop);
  // Also gives the badge its first icon, as the label is created without one.
  setOn(false);
}

// The switch is created with an empty text, so the title also serves as its accessible name and
// tooltip. Changing the title elsewhere would leave them out of step.
void ModuleTile::setTitle(const QString& title) {
  title_->setText(title);
  toggle_->setAccessibleName(title);
  toggle_->setToolTip(title);
}

// setChecked() emits toggled when the state changes, so a listener on toggled also hears changes
// made here; clicked is left to real presses.
void ModuleTile::setOn(bool on) {
  toggle_->setChecked(on);
  badge_->setPixmap(AppIcon::pixmap(icon_, on ? QColor(Qt::white) : AppColors::mutedText, iconSize, devicePixelRatioF()));
  face_->setTarget(on);
}

void ModuleTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal on = face_->value();
  // The edge is at most 1.5 wide and centred on the outline, so up to 0.75 falls outside it. The
  // inset of 1 keeps that part from being cut off at the widget's border.
  const QRectF tile = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath outline;
  outline.addRoundedRect(tile, tileRadius, tileRadius);
  painter.fillPath(outline, offBackground);
  QLinearGradient pale(tile.topLeft(), tile.bottomRight());
  QColor from = AppColors::primary;
  QColor to = AppColors::accent;
  // Alphas of 22 and 12 out of 255 leave a faint tint, so the light background filled before still
  // shows through.
  from.setAlpha(22);
  to.setAlpha(12);
  pale.setColorAt(0, from);
  pale.setColorAt(1, to);
  // Fades in the tint over the off look: nothing at 0, half strength at 0.5, full at 1. The
  // opacity is set back to 1 afterwards, or the edge and badge would fade too.
  painter.setOpacity(on);
  painter.fillPath(outline, pale);
  painter.setOpacity(1);
  // The edge changes colour and width together, from 1 when off through 1.25 halfway to 1.5 when
  // on.
  painter.setPen(QPen(face_->mix(AppColors::border, AppColors::primary), 1 + 0.5 * on));
  painter.drawPath(outline);

  // The badge is painted here on the tile; its label is a child and so draws the icon on top
  // afterwards. Half a pixel of inset keeps the 1-pixel border inside the label's area.
  const QRectF badge = QRectF(badge_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath badgeShape;
  badgeShape.addRoundedRect(badge, badgeRadius, badgeRadius);
  painter.fillPath(badgeShape, AppColors::surface);
  painter.setPen(QPen(AppColors::border, 1));
  painter.drawPath(badgeShape);
  // Must come after the plain badge and its border, which the gradient gradually covers as the
  // module turns on.
  painter.setOpacity(on);
  painter.fillPath(badgeShape, brandGradient(badge, layoutDirection()));
}

}  // namespace zivora::app
