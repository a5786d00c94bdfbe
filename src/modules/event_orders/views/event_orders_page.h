// The event orders: five key figures, the status filters with the search and "Nouvelle commande", and the orders as cards.
#pragma once

#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "modules/event_orders/repositories/event_order_view.h"
#include "widgets/ask_register_opening.h"
#include "widgets/card_list_page.h"

namespace zivora {
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

class EventOrdersController;

// What the page's dialogs need besides the list's controller.
struct EventOrderScreens {
  DatabaseService& database;
  // Written as the author of new orders and payments; none without a sign-in.
  std::optional<QString> userName;
  bool mayDeletePayments = false;
  // Opens a link in the system's web browser.
  std::function<void(const QUrl&)> openLink;
  // After a payment refused because another till closed this till's cash session.
  AskRegisterOpening askOpening;
};

class EventOrdersPage : public CardListPage {
  Q_OBJECT

 public:
  // Loads at once.
  EventOrdersPage(EventOrdersController& controller, EventOrderScreens screens, QWidget* parent = nullptr);

  // The order's detail dialog; the list is read again when it closes.
  void open(const EventOrderView& view);
  // The order form, for a new order when none; the list is read again after a save.
  void edit(const std::optional<EventOrderView>& view);

 private:
  void render();

  EventOrdersController& controller_;
  EventOrderScreens screens_;
  std::vector<EventOrderView> shown_;
};

}  // namespace zivora::app
