/*
 * Assembles the shell's widgets around one ShellController and keeps them in step with it. An item
 * chosen in the side bar or the bottom bar goes to the controller, and the controller's changed
 * signal comes back to render, which shows or hides the parts and hands them the controller to
 * draw from. The width class is held here, and resizeEvent renders again when it flips. Sign-out
 * from the user menu or the no-access page goes through logout, which ends the session before it
 * tells the owner.
 */
#include "app/main_shell.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/bottom_navigation.h"
#include "app/shell/no_access_page.h"
#include "app/shell/page_stack.h"
#include "app/shell/shell_app_bar.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_session.h"
#include "app/shell/side_bar.h"
#include "app/shell/side_bar_user_block.h"
#include "app/shell/user_button.h"
#include "app/shell/user_labels.h"
#include "app/shell/user_menu.h"
#include "widgets/brand_bar.h"
#include "widgets/language_switch.h"

namespace zivora::app {

// Members are initialised in the order of their declaration, and controller_ is declared first:
// the page stack takes a reference to it.
MainShell::MainShell(ShellServices services, ShellPageFactory pages, QWidget* parent)
    : QWidget(parent),
      controller_(new ShellController(std::move(services), this)),
      sideBar_(new SideBar(this)),
      appBar_(new ShellAppBar(this)),
      pageStack_(new PageStack(*controller_, std::move(pages), this)),
      noAccessPage_(new NoAccessPage(this)),
      bottomNavigation_(new BottomNavigation(this)),
      userMenu_(new UserMenu(this)) {
  auto* main = new QVBoxLayout;
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addWidget(appBar_);
  main->addWidget(pageStack_, 1);
  main->addWidget(noAccessPage_, 1);
  main->addWidget(bottomNavigation_);
  main->addWidget(new BrandBar(false, this));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(sideBar_);
  row->addLayout(main, 1);

  connect(controller_, &ShellController::changed, this, &MainShell::render);
  connect(sideBar_, &SideBar::itemChosen, controller_, &ShellController::choose);
  connect(bottomNavigation_, &BottomNavigation::itemChosen, controller_, &ShellController::choose);
  connect(sideBar_, &SideBar::userMenuRequested, this, [this] { openUserMenu(*sideBar_->userBlock(), true); });
  connect(appBar_, &ShellAppBar::userMenuRequested, this, [this] { openUserMenu(*appBar_->userButton(), false); });
  connect(appBar_, &ShellAppBar::fullScreenRequested, controller_, &ShellController::toggleFullScreen);
  connect(appBar_, &ShellAppBar::languageRequested, this, &switchLanguage);
  connect(userMenu_, &UserMenu::changePasswordChosen, this, &MainShell::passwordChangeRequested);
  connect(userMenu_, &UserMenu::logoutChosen, this, &MainShell::logout);
  connect(noAccessPage_, &NoAccessPage::logoutRequested, this, &MainShell::logout);

  if (SyncTrigger* sync = controller_->sync()) appBar_->followSync(*sync);
  // The signals are connected by now, so a change reported during open reaches render; this first
  // call settles beforehand which parts show.
  render();
  controller_->open();
}

QSize MainShell::minimumSizeHint() const {
  QSize least = QWidget::minimumSizeHint();
  // isVisibleTo tells whether the bar would show if the shell did, so the answer also holds before
  // the shell is first shown.
  if (sideBar_->isVisibleTo(this)) least.setWidth(std::max(0, least.width() - SideBar::barWidth));
  return least;
}

void MainShell::resizeEvent(QResizeEvent* event) {
  const bool wide = event->size().width() >= wideLayoutWidth;
  // Only crossing the limit renders: from 950 to 920 nothing happens, from 920 to 899 the bars
  // swap.
  if (wide != wide_) {
    wide_ = wide;
    render();
  }
  QWidget::resizeEvent(event);
}

void MainShell::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (firstFrameDrawn_) return;
  firstFrameDrawn_ = true;
  // A zero timer fires back in the event loop, once this paint has returned. With the controller
  // as its context, the call is dropped if the controller is destroyed first.
  QTimer::singleShot(0, controller_, &ShellController::afterFirstFrame);
}

void MainShell::render() {
  // Without a visible item both bars and the page stack hide, whatever the width. Hidden parts are
  // still rendered below, so a bar that a resize brings back is up to date.
  const bool anyItem = !controller_->visibleItems().empty();
  sideBar_->setVisible(wide_ && anyItem);
  bottomNavigation_->setVisible(!wide_ && anyItem);
  pageStack_->setVisible(anyItem);
  noAccessPage_->setVisible(!anyItem);
  sideBar_->render(*controller_);
  bottomNavigation_->render(*controller_);
  appBar_->render(*controller_);
  pageStack_->render(*controller_);
}

void MainShell::openUserMenu(const QWidget& anchor, bool above) {
  const ShellSession& session = controller_->session();
  userMenu_->open(UserLabels::name(session.userName()), UserLabels::role(session.userRole()), anchor, above);
}

void MainShell::logout() {
  controller_->session().logout();
  emit signedOut();
}

}  // namespace zivora::app
