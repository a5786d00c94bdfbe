/*
 * Draws the tile by hand and tells a tap from a hold with a single-shot timer. A left press starts
 * the timer and the release stops it: before 550 ms the release goes on to QAbstractButton, which
 * emits clicked(); after that the timer has already set held_ and emitted longPressed(), and the
 * release is swallowed. The tile shows its count but does not change it on a tap, so its owner
 * calls setCount().
 */
#include "modules/pos/views/selection_tile.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "widgets/card_painting.h"

namespace zivora::app {

namespace {

constexpr int kHoldMs = 550;

}  // namespace

SelectionTile::SelectionTile(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle) {
  setText(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  hold_.setSingleShot(true);
  hold_.setInterval(kHoldMs);
  // Raising the tile is not enough: moving the pointer with the button still down can press it
  // again, so held_ is what keeps the later release from clicking.
  connect(&hold_, &QTimer::timeout, this, [this] {
    held_ = true;
    setDown(false);
    emit longPressed();
  });
}

void SelectionTile::setCount(int count) {
  if (count_ == count) return;
  count_ = count;
  update();
}

QSize SelectionTile::sizeHint() const { return {132, 76}; }

void SelectionTile::mousePressEvent(QMouseEvent* event) {
  // A right click counts as a hold at once: no timer starts, and the base class does not see the
  // press, so no click follows.
  if (event->button() == Qt::RightButton) {
    emit longPressed();
    return;
  }
  held_ = false;
  hold_.start();
  QAbstractButton::mousePressEvent(event);
}

void SelectionTile::mouseReleaseEvent(QMouseEvent* event) {
  hold_.stop();
  if (held_) {
    held_ = false;
    event->accept();
    return;
  }
  QAbstractButton::mouseReleaseEvent(event);
}

void SelectionTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool chosen = count_ > 0;
  // Inset by 1 on each side because a 2 px pen draws half its width outside the outline, where the
  // widget's edge would cut it.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath outline;
  outline.addRoundedRect(box, 10, 10);
  painter.fillPath(outline, chosen ? AppColors::primaryContainer : AppColors::surface);
  painter.setPen(QPen(chosen ? AppColors::primary : (hasFocus() ? AppColors::secondaryText : AppColors::border),
                      chosen ? 2 : 1));
  painter.drawPath(outline);

  // A chosen tile 132 wide keeps 132 - 20 - 22 = 90 for its text, which ends at 100; the badge
  // starts at 102.
  const int badge = chosen ? 22 : 0;
  const QRect textBox = rect().adjusted(10, 8, -10 - badge, -8);
  QFont titleFont = font();
  titleFont.setBold(true);
  painter.setFont(titleFont);
  painter.setPen(AppColors::text);
  const QFontMetrics titleMetrics(titleFont);
  int y = textBox.top();
  for (const QString& line : fittedLines(text(), titleFont, textBox.width(), 2)) {
    drawOwnText(&painter, QRect(textBox.left(), y, textBox.width(), titleMetrics.height()), Qt::AlignLeading, line);
    y += titleMetrics.height();
  }
  QFont small = font();
  small.setPointSizeF(font().pointSizeF() * 0.9);
  painter.setFont(small);
  painter.setPen(AppColors::secondaryText);
  const QFontMetrics smallMetrics(small);
  // Placed from the bottom up, so the subtitle stays put however many lines the title takes.
  drawOwnText(&painter, QRect(textBox.left(), textBox.bottom() - smallMetrics.height(), textBox.width(), smallMetrics.height()),
              Qt::AlignLeading, smallMetrics.elidedText(subtitle_, Qt::ElideRight, textBox.width()));

  if (chosen) {
    const QRectF circle(width() - 8 - badge, 8, badge, badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary);
    painter.drawEllipse(circle);
    QFont badgeFont = font();
    badgeFont.setBold(true);
    painter.setFont(badgeFont);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, QString::number(count_));
  }
}

}  // namespace zivora::app
