#include "widgets/tinted_chip.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

namespace {

constexpr int chipHeight = 24;

}  // namespace

TintedChip::TintedChip(const QString& icon, const QString& text, const QColor& colour, bool monospace, QWidget* parent)
    : QFrame(parent), icon_(new QLabel(this)), label_(new QLabel(text, this)), monospace_(monospace) {
  setObjectName(QStringLiteral("tintedChip"));
  // As large as its icon and text, wherever it is laid: never stretched along a row or down a column.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(5);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  row->addWidget(label_, 0, Qt::AlignVCenter);
  label_->setAlignment(Qt::AlignCenter);
  // One height whatever the font's line: the Arabic look's font has taller lines than the French one.
  label_->setFixedHeight(chipHeight);
  if (monospace) label_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setContent(icon, text, colour);
}

void TintedChip::setContent(const QString& icon, const QString& text, const QColor& colour) {
  iconName_ = icon;
  colour_ = colour;
  label_->setText(text);
  paint();
}

void TintedChip::setGround(Ground ground) {
  ground_ = ground;
  paint();
}

void TintedChip::paint() {
  const QString ground = ground_ == Ground::White
                             ? AppColors::surface.name()
                             : QStringLiteral("rgba(%1, %2, %3, 30)").arg(colour_.red()).arg(colour_.green()).arg(colour_.blue());
  setStyleSheet(QStringLiteral("QFrame#tintedChip { background: %1; border-radius: 6px; }").arg(ground));
  icon_->setVisible(!iconName_.isEmpty());
  if (!iconName_.isEmpty()) icon_->setPixmap(AppIcon::pixmap(iconName_, colour_, 16, devicePixelRatioF()));
  // Its text stands on the chip's own ground, whatever ground a style of its parents gives their frames.
  label_->setStyleSheet(
      QStringLiteral("background: transparent; color: %1; font-weight: %2;").arg(colour_.name(), monospace_ ? QStringLiteral("400") : QStringLiteral("600")));
  adjustSize();
}

}  // namespace zivora
