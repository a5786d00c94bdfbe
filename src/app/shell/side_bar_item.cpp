#include "app/shell/side_bar_item.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "app/shell/badge_tag.h"
#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// Compact enough for most entries to show at the default window height.
constexpr int itemHeight = 40;
constexpr int padding = 10;
constexpr int glyphSize = 22;
// Leaves the longest labels room beside a badge.
constexpr int labelPixelSize = 13;
const QColor idleColor(255, 255, 255, 150);
const QColor hoverBackground(255, 255, 255, 18);
// A light tint of the primary colour, so that the primary icon and label stand out on it.
const QColor currentBackground(0xED, 0xE9, 0xFE);
// The focus mark: light violet on the dark bar, the primary colour on the current item's tint.
const QColor focusMark(0xB3, 0x8A, 0xFF);
constexpr int focusMarkWidth = 2;

}  // namespace

SideBarItem::SideBarItem(NavItem item, QWidget* parent) : QAbstractButton(parent), item_(std::move(item)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  retranslate();
}

void SideBarItem::setCurrent(bool current) {
  if (current_ == current) return;
  current_ = current;
  update();
}

void SideBarItem::setBadge(const std::optional<QString>& badge) {
  if (badge_ == badge) return;
  badge_ = badge;
  update();
}

QSize SideBarItem::sizeHint() const { return {200, itemHeight}; }

void SideBarItem::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QAbstractButton::changeEvent(event);
}

void SideBarItem::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void SideBarItem::focusInEvent(QFocusEvent* event) {
  // A click gives the focus too, but the pointer already shows where the user is. A window or a
  // menu handing the focus back keeps the mark as it was.
  if (event->reason() == Qt::MouseFocusReason) {
    keyboardFocus_ = false;
  } else if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    keyboardFocus_ = true;
  }
  QAbstractButton::focusInEvent(event);
}

void SideBarItem::mousePressEvent(QMouseEvent* event) {
  keyboardFocus_ = false;
  QAbstractButton::mousePressEvent(event);
}

void SideBarItem::retranslate() {
  setText(translated(item_.key));
  setAccessibleName(text());
}

void SideBarItem::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Qt::LayoutDirection direction = layoutDirection();
  const QRect area = rect();
  const auto placed = [&](const QRect& leftToRight) { return QStyle::visualRect(direction, area, leftToRight); };

  if (current_ || underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(current_ ? currentBackground : hoverBackground);
    painter.drawRoundedRect(area.adjusted(0, 2, 0, -2), 12, 12);
  }
  if (showsFocusMark()) {
    painter.setPen(QPen(current_ ? AppColors::primary : focusMark, focusMarkWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = focusMarkWidth / 2.0;
    painter.drawRoundedRect(QRectF(area).adjusted(inset, 2 + inset, -inset, -2 - inset), 12, 12);
  }
  const QColor color = current_ ? AppColors::primary : idleColor;
  painter.drawPixmap(placed(iconRect()), AppIcon::pixmap(item_.icon, color, glyphSize, devicePixelRatioF()));
  if (badge_) badgeTag().paint(painter, placed(tagRect()));
  painter.setFont(labelFont());
  painter.setPen(color);
  painter.drawText(placed(labelRect()), Qt::AlignVCenter | QStyle::visualAlignment(direction, Qt::AlignLeft),
                   shownLabel());
}

QString SideBarItem::shownLabel() const {
  return QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, labelRect().width());
}

QRect SideBarItem::iconRect() const { return {padding, (height() - glyphSize) / 2, glyphSize, glyphSize}; }

BadgeTag SideBarItem::badgeTag() const { return BadgeTag(badge_.value_or(QString()), AppColors::accent, 11, font()); }

QRect SideBarItem::tagRect() const {
  const QSize size = badgeTag().size();
  return {width() - padding - size.width(), (height() - size.height()) / 2, size.width(), size.height()};
}

QRect SideBarItem::labelRect() const {
  const int start = iconRect().right() + 1 + padding;
  const int end = badge_ ? tagRect().left() - 8 : width() - padding;
  return {start, 0, std::max(0, end - start), height()};
}

QFont SideBarItem::labelFont() const {
  QFont labelFont = font();
  labelFont.setPixelSize(labelPixelSize);
  labelFont.setWeight(current_ ? QFont::DemiBold : QFont::Normal);
  return labelFont;
}

}  // namespace zivora::app
