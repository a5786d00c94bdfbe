/*
 * Puts avatar, name and arrow into one clickable button for the app bar. The child widgets show
 * the content, while the button paints a hover background behind them and emits the inherited
 * clicked signal.
 */
#include "app/shell/user_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/shell/person_avatar.h"
#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

UserButton::UserButton(QWidget* parent) : QAbstractButton(parent), name_(new QLabel(this)) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  name_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 14px; font-weight: 600;"));
  auto* arrow = new QLabel(this);
  arrow->setPixmap(
      AppIcon::pixmap(QStringLiteral("arrow_drop_down"), AppColors::secondaryText, 20, devicePixelRatioF()));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 4, 4);
  row->setSpacing(8);
  row->addWidget(new PersonAvatar(32, AppColors::primaryContainer, AppColors::primary, this));
  row->addWidget(name_);
  row->addWidget(arrow);
  // Without this the labels, lying on top of the button, would be the ones under the pointer when
  // the user presses on them.
  for (QLabel* label : {name_, arrow}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Sets the name in three places: the visible label, the button's own text, which is not painted,
// and the accessible name.
void UserButton::setName(const QString& name) {
  name_->setText(name);
  setText(name);
  setAccessibleName(name);
}

QString UserButton::shownName() const { return name_->text(); }

void UserButton::paintEvent(QPaintEvent*) {
  // Nothing is painted at rest, so the app bar shows through.
  if (!underMouse()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(100, 116, 139, 25));
  painter.drawRoundedRect(rect(), 10, 10);
}

}  // namespace zivora::app
