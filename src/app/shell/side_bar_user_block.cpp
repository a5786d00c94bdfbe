/*
 * Makes the foot of the side bar one large button put together from child labels. The labels carry
 * the text and the layout, the button paints just the hover background, and QAbstractButton
 * supplies the clicked signal that the side bar listens to. Name and role stay unset until setUser
 * is called.
 */
#include "app/shell/side_bar_user_block.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/shell/elided_label.h"
#include "app/shell/person_avatar.h"
#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

SideBarUserBlock::SideBarUserBlock(QWidget* parent)
    : QAbstractButton(parent), name_(new ElidedLabel(this)), role_(new ElidedLabel(this)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  name_->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 14px; font-weight: 600;"));
  role_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 150); font-size: 12px;"));
  auto* arrow = new QLabel(this);
  arrow->setPixmap(
      AppIcon::pixmap(QStringLiteral("keyboard_arrow_up"), QColor(255, 255, 255, 150), 20, devicePixelRatioF()));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(name_);
  texts->addWidget(role_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(new PersonAvatar(36, QColor(255, 255, 255, 30), Qt::white, this));
  row->addLayout(texts, 1);
  row->addWidget(arrow);
  // Lets the pointer pass through the labels, so that a press on the text or the arrow reaches the
  // button.
  for (QLabel* label : {name_, role_, arrow}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SideBarUserBlock::setUser(const QString& name, const QString& role) {
  name_->setText(name);
  role_->setText(role);
  // The button's own text is not drawn, as paintEvent leaves it out; it follows the name, as the
  // accessible name does.
  setText(name);
  setAccessibleName(name);
}

QString SideBarUserBlock::shownName() const { return name_->text(); }

QString SideBarUserBlock::shownRole() const { return role_->text(); }

void SideBarUserBlock::paintEvent(QPaintEvent*) {
  // WA_Hover, set in the constructor, has Qt repaint when the pointer enters or leaves, which also
  // removes the background again.
  if (!underMouse()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 18));
  painter.drawRoundedRect(rect().adjusted(4, 4, -4, -4), 12, 12);
}

}  // namespace zivora::app
