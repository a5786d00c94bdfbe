/*
 * Shows the current navigation item and passes clicks on the bar's buttons out as signals.
 * render() copies the item out of the controller, and retranslate() writes the texts from that
 * copy, so a language change needs no controller. The constructor, render() and changeEvent() all
 * go through retranslate().
 */
#include "app/shell/shell_app_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/shell/shell_controller.h"
#include "app/shell/shell_session.h"
#include "app/shell/user_button.h"
#include "app/shell/user_labels.h"
#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/sync_indicator.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// The button belongs to parent. It shows an icon only, so the tooltip and accessible name are left
// to the caller.
QToolButton* iconButton(const QString& icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setProperty("variant", QStringLiteral("icon"));
  button->setIcon(AppIcon::icon(icon, AppColors::secondaryText));
  button->setIconSize(QSize(24, 24));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

ShellAppBar::ShellAppBar(QWidget* parent)
    : QWidget(parent),
      icon_(new QLabel(this)),
      title_(new QLabel(this)),
      syncIndicator_(new SyncIndicator(this)),
      fullScreenButton_(iconButton(QStringLiteral("fullscreen"), this)),
      userButton_(new UserButton(this)),
      languageButton_(iconButton(QStringLiteral("language"), this)) {
  // The theme's markers for the bar and its title.
  setObjectName(QStringLiteral("appBar"));
  setAttribute(Qt::WA_StyledBackground);
  setFixedHeight(60);
  title_->setObjectName(QStringLiteral("appBarTitle"));
  const QString fullScreen = QStringLiteral("Plein écran");
  fullScreenButton_->setToolTip(fullScreen);
  fullScreenButton_->setAccessibleName(fullScreen);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 8, 0);
  row->setSpacing(10);
  row->addWidget(icon_);
  row->addWidget(title_);
  // The stretch holds the icon and title at the leading edge and pushes the rest to the far one.
  row->addStretch();
  row->addWidget(syncIndicator_);
  row->addSpacing(8);
  row->addWidget(fullScreenButton_);
  row->addWidget(userButton_);
  row->addWidget(languageButton_);
  connect(fullScreenButton_, &QToolButton::clicked, this, &ShellAppBar::fullScreenRequested);
  connect(userButton_, &UserButton::clicked, this, &ShellAppBar::userMenuRequested);
  connect(languageButton_, &QToolButton::clicked, this, &ShellAppBar::languageRequested);
  // No item is known yet, so this leaves the title empty and gives the language button its first
  // texts.
  retranslate();
}

void ShellAppBar::render(const ShellController& shell) {
  item_ = shell.currentItem();
  // Without an item the icon is hidden with its old pixmap, and retranslate() empties the title.
  icon_->setVisible(item_.has_value());
  if (item_) icon_->setPixmap(AppIcon::pixmap(item_->icon, AppColors::primary, 24, devicePixelRatioF()));
  userButton_->setName(UserLabels::shortName(shell.session().userName()));
  retranslate();
}

QString ShellAppBar::title() const { return title_->text(); }

void ShellAppBar::followSync(SyncTrigger& sync) { syncIndicator_->follow(sync); }

void ShellAppBar::changeEvent(QEvent* event) {
  // Two triggers, as the title follows the translation and the language button's text the layout
  // direction.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) retranslate();
  QWidget::changeEvent(event);
}

void ShellAppBar::retranslate() {
  title_->setText(item_ ? translated(item_->key) : QString());
  // Chosen by direction and not by language: Arabic in a right-to-left layout, French in a
  // left-to-right one.
  const QString language = layoutDirection() == Qt::RightToLeft ? QStringLiteral("اللغة") : QStringLiteral("Langue");
  languageButton_->setToolTip(language);
  languageButton_->setAccessibleName(language);
}

}  // namespace zivora::app
