/*
 * Shows the user's name and role with two actions in a pop-up placed beside an anchor widget. The
 * same menu can be opened again and again: open fills in the labels, sizes the menu, then places
 * and shows it. A choice closes the menu and leaves the work to whoever is connected to its
 * signals.
 */
#include "app/shell/user_menu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

QPushButton* entry(const QString& text, const QString& icon, const QColor& color, QWidget* parent) {
  auto* button = new QPushButton(AppIcon::icon(icon, color, 20), text, parent);
  button->setProperty("variant", QStringLiteral("text"));
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; padding: 10px 16px; "
                                       "border-radius: 8px; }")
                            .arg(color.name()));
  return button;
}

}  // namespace

UserMenu::UserMenu(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      name_(new QLabel(this)),
      role_(new QLabel(this)),
      password_(entry(QStringLiteral("Changer mot de passe"), QStringLiteral("lock"), AppColors::text, this)),
      logout_(entry(QStringLiteral("Déconnexion"), QStringLiteral("logout"), AppColors::error, this)) {
  // The object name limits the border and background to the menu itself; a plain QFrame rule would
  // also reach the divider and the labels, which are frames too.
  setObjectName(QStringLiteral("userMenu"));
  setStyleSheet(
      QStringLiteral("QFrame#userMenu { background: #FFFFFF; border: 1px solid #E2E8F0; "
                     "border-radius: 12px; }"));
  name_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 14px; font-weight: 700;"));
  role_->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12px;"));
  auto* divider = new QFrame(this);
  divider->setProperty("divider", true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 12, 6, 6);
  column->setSpacing(2);
  auto* header = new QVBoxLayout;
  header->setContentsMargins(12, 0, 12, 8);
  header->setSpacing(0);
  header->addWidget(name_);
  header->addWidget(role_);
  column->addLayout(header);
  column->addWidget(divider);
  column->addWidget(password_);
  column->addWidget(logout_);
  setMinimumWidth(220);

  // Closes first, so that the pop-up no longer holds the input when a receiver opens a dialog of
  // its own.
  connect(password_, &QPushButton::clicked, this, [this] {
    close();
    emit changePasswordChosen();
  });
  connect(logout_, &QPushButton::clicked, this, [this] {
    close();
    emit logoutChosen();
  });
}

void UserMenu::open(const QString& name, const QString& role, const QWidget& anchor, bool above) {
  name_->setText(name);
  role_->setText(role);
  // The position below depends on width() and height(), so the menu must first take the size that
  // the new texts need.
  adjustSize();
  const QPoint topLeft = anchor.mapToGlobal(QPoint(0, 0));
  // Lines up the left edges, or the right edges in a right-to-left layout: an anchor at 500 that
  // is 100 wide puts a 220 wide menu at 380.
  const int start = layoutDirection() == Qt::RightToLeft ? topLeft.x() + anchor.width() - width() : topLeft.x();
  // Kept inside the window, so that the menu of a button at the window's edge stays whole.
  const QRect window(anchor.window()->mapToGlobal(QPoint(0, 0)), anchor.window()->size());
  // QRect's right() is the last pixel inside, hence the + 1: in a window from 0 to 999 a 220 wide
  // menu starts at 780 at most, so a start of 900 becomes 780. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp requires, when the menu is wider than the
  // window.
  const int x = std::clamp(start, window.left(), std::max(window.left(), window.right() + 1 - width()));
  const int y = above ? topLeft.y() - height() - 4 : topLeft.y() + anchor.height() + 4;
  move(x, y);
  show();
}

QString UserMenu::shownName() const { return name_->text(); }

QString UserMenu::shownRole() const { return role_->text(); }

}  // namespace zivora::app
