/*
 * Paints one button of the bottom bar by hand: an icon, a badge at its corner if one is set and,
 * when selected, a pill behind the icon and a label under it. Each setter returns early when
 * nothing changes. Selection also alters the size hints, which measure the label in the font it is
 * painted with, so setSelected asks for a new layout while setBadge only repaints.
 */
#include "app/shell/bottom_nav_destination.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "app/shell/badge_tag.h"
#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

const QColor indicator(0xB3, 0x8A, 0xFF, 50);

}  // namespace

BottomNavDestination::BottomNavDestination(NavItem item, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  retranslate();
}

void BottomNavDestination::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  updateGeometry();
  update();
}

void BottomNavDestination::setBadge(const std::optional<QString>& badge) {
  if (badge_ == badge) return;
  badge_ = badge;
  update();
}

// The selected destination is as wide as its label; the others are icons alone.
QSize BottomNavDestination::sizeHint() const { return {selected_ ? std::max(64, labelWidth() + 16) : 64, 64}; }

// Leaves room for the whole label when selected: a label 60 wide asks for at least 72, while an
// unselected button may shrink to 32.
QSize BottomNavDestination::minimumSizeHint() const { return {selected_ ? labelWidth() + 12 : 32, 48}; }

int BottomNavDestination::labelWidth() const { return QFontMetrics(labelFont()).horizontalAdvance(text()); }

void BottomNavDestination::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QAbstractButton::changeEvent(event);
}

void BottomNavDestination::retranslate() {
  // The label shows only under the selected destination: the others are icons alone.
  setText(translated(item_.key));
  setAccessibleName(text());
  setToolTip(text());
  updateGeometry();
}

void BottomNavDestination::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int iconSize = selected_ ? 22 : 20;
  const int labelHeight = selected_ ? 16 : 0;
  // Centres icon and label as one block. At height 64 a selected button gives (64 - 22 - 16 - 4) /
  // 2 = 11, so the icon covers rows 11 to 32 and the label starts at 37; an unselected one gives
  // 20.
  const int iconTop = (height() - iconSize - labelHeight - 4) / 2;
  const QRect iconRect((width() - iconSize) / 2, iconTop, iconSize, iconSize);

  if (selected_) {
    const int pillWidth = std::min(width() - 4, 56);
    painter.setPen(Qt::NoPen);
    painter.setBrush(indicator);
    painter.drawRoundedRect(QRect((width() - pillWidth) / 2, iconTop - 4, pillWidth, iconSize + 8), 14, 14);
  }
  painter.drawPixmap(iconRect, AppIcon::pixmap(item_.icon, selected_ ? AppColors::primary : AppColors::secondaryText,
                                               iconSize, devicePixelRatioF()));
  if (badge_) {
    const BadgeTag tag(*badge_, AppColors::error, 9, font());
    const QSize size = tag.size();
    // On the icon's top corner at the end side.
    const QRect leftToRight(iconRect.right() - size.width() / 3, iconRect.top() - size.height() / 2, size.width(),
                            size.height());
    // visualRect mirrors the rectangle within the button in a right-to-left layout, which moves
    // the badge to the icon's left corner.
    tag.paint(painter, QStyle::visualRect(layoutDirection(), rect(), leftToRight));
  }
  if (selected_) {
    painter.setFont(labelFont());
    painter.setPen(AppColors::primary);
    painter.drawText(QRect(0, iconRect.bottom() + 5, width(), labelHeight), Qt::AlignHCenter | Qt::AlignTop,
                     shownLabel());
  }
}

QString BottomNavDestination::shownLabel() const {
  // Cut to the width the button really has, which can be less than its hints ask for.
  return selected_ ? QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, width()) : QString();
}

QFont BottomNavDestination::labelFont() const {
  QFont labelFont = font();
  labelFont.setPixelSize(12);
  labelFont.setWeight(QFont::DemiBold);
  return labelFont;
}

}  // namespace zivora::app
