// The main shell's state and actions: the page shown, its visits, the badges, and the duties of an opening shell.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "app/shell/badge_counts.h"
#include "app/shell/nav_item.h"
#include "app/shell/navigation_model.h"
#include "app/shell/shell_services.h"

namespace zivora::app {

// Holds no widget. Every change of state emits `changed`; the views render from the state.
class ShellController : public QObject {
  Q_OBJECT

 public:
  // `services.session`, `database` and `hooks` are required.
  explicit ShellController(ShellServices services, QObject* parent = nullptr);

  // What an opening shell starts, in this order: the badges, the cash session, the rental
  // alerts with their hook to the rentals page, the hook to the till, the shop modules.
  void open();
  // What waits for the shell's first frame: the update check.
  void afterFirstFrame();

  ShellPage currentPage() const { return currentPage_; }
  // How many times the page was shown through showPage.
  int visits(ShellPage page) const;
  // The identity of the page in the stack: "page", its stack index, "-" and the visits, so that each
  // visit makes the page anew; the till keeps one identity and so its state.
  QString pageKey(ShellPage page) const;
  std::vector<NavItem> visibleItems() const { return navigation_.visibleItems(); }
  // The item of the current page, else the first visible item; none when nothing is visible.
  std::optional<NavItem> currentItem() const { return navigation_.itemOf(currentPage_); }
  std::optional<QString> badgeText(const NavItem& item) const;
  ShellSession& session() const { return *services_.session; }
  SyncTrigger* sync() const { return services_.sync; }

  // Shows the page when a visible item shows it, else does nothing.
  void showPage(ShellPage page);
  // A choice in the menu: the page, then fresh badges.
  void choose(ShellPage page);
  // Counts the badges off the UI thread; a failed debt count changes no badge.
  void refreshBadges();
  // Sets the main window's full screen to the opposite of what it is.
  void toggleFullScreen();

 signals:
  void changed();
  // A page shown through showPage: its long-lived controller reloads.
  void pageShown(ShellPage page);

 private:
  // When the current page's item is no longer visible, the first visible item's page, with no
  // visit counted.
  void settle();

  ShellServices services_;
  NavigationModel navigation_;
  ShellPage currentPage_ = ShellPage::Dashboard;
  std::map<ShellPage, int> visits_;
  BadgeCounts badges_;
};

}  // namespace zivora::app
