// The main shell of the route "/home": the work pages, the navigation and the app bar around them.
#pragma once

#include <QWidget>

#include "app/shell/shell_page_factory.h"
#include "app/shell/shell_services.h"

namespace zivora::app {

class BottomNavigation;
class NoAccessPage;
class PageStack;
class ShellAppBar;
class ShellController;
class SideBar;
class UserMenu;

// A side bar from 900 pixels of width on, a bottom navigation bar below. A user whose role opens
// no page sees a page that offers the sign-out. The owner of the routes follows its signals.
class MainShell : public QWidget {
  Q_OBJECT

 public:
  static constexpr int wideLayoutWidth = 900;

  // `pages` makes the work pages; by default each shows its title.
  explicit MainShell(ShellServices services, ShellPageFactory pages = {}, QWidget* parent = nullptr);

  ShellController& controller() const { return *controller_; }
  bool isWide() const { return wide_; }
  SideBar* sideBar() const { return sideBar_; }
  BottomNavigation* bottomNavigation() const { return bottomNavigation_; }
  ShellAppBar* appBar() const { return appBar_; }
  PageStack* pageStack() const { return pageStack_; }

  // The side bar shows only from 900 pixels on, where the window is wider than the rest needs:
  // it never raises the window's least width (a shell opened in a narrow window would widen it).
  QSize minimumSizeHint() const override;
  NoAccessPage* noAccessPage() const { return noAccessPage_; }
  UserMenu* userMenu() const { return userMenu_; }

 signals:
  // The user signed out.
  void signedOut();
  // The user menu's password change was chosen.
  void passwordChangeRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void openUserMenu(const QWidget& anchor, bool above);
  void logout();

  ShellController* controller_;
  SideBar* sideBar_;
  ShellAppBar* appBar_;
  PageStack* pageStack_;
  NoAccessPage* noAccessPage_;
  BottomNavigation* bottomNavigation_;
  UserMenu* userMenu_;
  bool wide_ = true;
  bool firstFrameDrawn_ = false;
};

}  // namespace zivora::app
