/*
 * Keeps the page shown, the visits and the badge counts, and tells the views through changed() to
 * read them again. Navigation enters through showPage() or choose(); a change of user or modules
 * enters through settle(), which moves off a page that is no longer visible. open() ends with
 * loadModules(), and modulesChanged leads to refreshBadges(), so the event orders' module is known
 * when their count is read.
 */
#include "app/shell/shell_controller.h"

#include <QDebug>
#include <QPointer>

#include "app/shell/shell_session.h"
#include "core/database/database_service.h"
#include "core/services/cash_session_refresh.h"
#include "core/services/rental_alerts.h"
#include "core/services/shell_hooks.h"
#include "core/services/update_check.h"
#include "core/services/window_manager.h"
#include "core/utils/run_in_background.h"

namespace zivora::app {

// The predicates take the session from services_, as the parameter has been moved from; services_
// must therefore stay declared before navigation_.
ShellController::ShellController(ShellServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      navigation_([session = services_.session.get()](const QString& key) { return session->can(key); },
                  [session = services_.session.get()](const QString& key) { return session->showsScreen(key); }) {
  // No listener can be connected yet, so the page is settled without emitting changed().
  currentPage_ = navigation_.settledPage(currentPage_);
  connect(services_.session.get(), &ShellSession::userChanged, this, &ShellController::settle);
  connect(services_.session.get(), &ShellSession::modulesChanged, this, [this] {
    settle();
    refreshBadges();
  });
  if (services_.rentalAlerts) {
    connect(services_.rentalAlerts, &RentalAlerts::attentionCountChanged, this, &ShellController::changed);
  }
}

void ShellController::open() {
  // The badges are read once the modules are (the event orders' count depends on its module).
  if (services_.cashSession) services_.cashSession->refresh();
  // The hooks outlive this shell; once it has closed they do nothing.
  const QPointer<ShellController> self(this);
  if (services_.rentalAlerts) {
    services_.rentalAlerts->setOnOpenRentals([self] {
      if (self) self->showPage(ShellPage::Rentals);
    });
    services_.rentalAlerts->start();
  }
  services_.hooks->setShowPosPage([self] {
    if (self) self->showPage(ShellPage::Pos);
  });
  services_.session->loadModules();
}

void ShellController::afterFirstFrame() {
  if (services_.updateCheck) services_.updateCheck->checkAndPrompt();
}

int ShellController::visits(ShellPage page) const {
  const auto found = visits_.find(page);
  return found == visits_.end() ? 0 : found->second;
}

// The first and second visits to a page give keys ending in "-1" and "-2", which makes PageStack
// replace the widget; a page reached by settle() alone ends in "-0".
QString ShellController::pageKey(ShellPage page) const {
  if (page == ShellPage::Pos) return QStringLiteral("page%1").arg(stackIndex(page));
  return QStringLiteral("page%1-%2").arg(stackIndex(page)).arg(visits(page));
}

std::optional<QString> ShellController::badgeText(const NavItem& item) const {
  switch (item.badge) {
    case NavBadge::None:
      return std::nullopt;
    case NavBadge::CustomerDebts:
      return NavItem::badgeText(badges_.customerDebts);
    case NavBadge::SupplierDebts:
      return NavItem::badgeText(badges_.supplierDebts);
    case NavBadge::EventOrders:
      return NavItem::badgeText(badges_.eventOrders);
    case NavBadge::Rentals:
      // The rentals count is read live from the alerts and not from badges_; without that service
      // it is 0, hence no badge.
      return NavItem::badgeText(services_.rentalAlerts ? services_.rentalAlerts->attentionCount() : 0);
  }
  return std::nullopt;
}

void ShellController::showPage(ShellPage page) {
  if (!navigation_.showsPage(page)) return;
  currentPage_ = page;
  // The visit is counted before changed() goes out, so that views rendering on it see the new key
  // and make the page anew before pageShown() follows.
  ++visits_[page];
  emit changed();
  emit pageShown(page);
}

void ShellController::choose(ShellPage page) {
  showPage(page);
  refreshBadges();
}

void ShellController::refreshBadges() {
  const DatabaseService& database = *services_.database;
  // The module is asked about here, before the background work starts, so that this work does not
  // use the session.
  const bool eventOrdersOn = services_.session->hasModule(QStringLiteral("event_orders"));
  runInBackground(
      this,
      [&database, eventOrdersOn] { return BadgeCounts::read(database, eventOrdersOn, QDateTime::currentDateTime()); },
      [this](const BadgeCounts& counts) {
        badges_ = counts;
        emit changed();
      },
      [](const QString& failure) { qWarning().noquote() << "[SHELL] Badges not refreshed:" << failure; });
}

void ShellController::toggleFullScreen() {
  if (WindowManager* window = services_.windowManager) window->setFullScreen(!window->isFullScreen());
}

void ShellController::settle() {
  currentPage_ = navigation_.settledPage(currentPage_);
  emit changed();
}

}  // namespace zivora::app
