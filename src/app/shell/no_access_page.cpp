/*
 * Lays out a centred column with a lock icon, a title, a hint and a sign-out button. The page
 * signs nobody out itself: a click is passed on as logoutRequested, for the owner to act on.
 */
#include "app/shell/no_access_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

NoAccessPage::NoAccessPage(QWidget* parent)
    : QWidget(parent),
      logout_(new QPushButton(AppIcon::icon(QStringLiteral("logout"), Qt::white, 20), QStringLiteral("Déconnexion"),
                              this)) {
  auto* icon = new QLabel(this);
  // The pixmap is asked for at the screen's pixel ratio, so that the icon of size 48 stays sharp
  // on a dense display.
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("lock"), AppColors::secondaryText, 48, devicePixelRatioF()));
  auto* title = new QLabel(QStringLiteral("Aucune page n’est ouverte à votre rôle."), this);
  title->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 18px; font-weight: 600;"));
  auto* hint = new QLabel(
      QStringLiteral("Demandez à un administrateur de vous donner des droits, puis reconnectez-vous."), this);
  hint->setStyleSheet(QStringLiteral("color: #64748B; font-size: 14px;"));
  hint->setWordWrap(true);
  for (QLabel* label : {icon, title, hint}) label->setAlignment(Qt::AlignCenter);
  logout_->setCursor(Qt::PointingHandCursor);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // The equal stretches here and at the end keep the column in the vertical middle.
  column->addStretch();
  column->addWidget(icon);
  column->addWidget(title);
  column->addWidget(hint);
  column->addSpacing(8);
  column->addWidget(logout_, 0, Qt::AlignHCenter);
  column->addStretch();
  connect(logout_, &QPushButton::clicked, this, &NoAccessPage::logoutRequested);
}

}  // namespace zivora::app
