/*
 * Paints a filled circle of fixed size with a person icon in its middle, and lets clicks through
 * to the widget beneath.
 */
#include "app/shell/person_avatar.h"

#include <QPainter>

#include "widgets/app_icon.h"

namespace zivora::app {

PersonAvatar::PersonAvatar(int size, QColor background, QColor foreground, QWidget* parent)
    : QWidget(parent), background_(std::move(background)), foreground_(std::move(foreground)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PersonAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(background_);
  painter.drawEllipse(rect());
  // Three fifths of the width, in whole pixels: a 40-pixel avatar gets a 24-pixel icon whose
  // corner lies at (8, 8).
  const int iconSize = width() * 3 / 5;
  const QPoint corner((width() - iconSize) / 2, (height() - iconSize) / 2);
  painter.drawPixmap(corner, AppIcon::pixmap(QStringLiteral("person"), foreground_, iconSize, devicePixelRatioF()));
}

}  // namespace zivora::app
