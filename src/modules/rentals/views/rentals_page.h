// The rentals: five key figures, the status filters with the search and "Nouvelle location", and the rentals as cards.
#pragma once

#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "modules/rentals/repositories/rental_view.h"
#include "widgets/ask_register_opening.h"
#include "widgets/card_list_page.h"

namespace zivora {
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

class RentalsController;

// What the page's dialogs need besides the list's controller.
struct RentalScreens {
  DatabaseService& database;
  // Written as the author of new rentals and payments; none without a sign-in.
  std::optional<QString> userName;
  bool mayDeletePayments = false;
  // Opens a link in the system's web browser.
  std::function<void(const QUrl&)> openLink;
  // After a payment refused because another till closed this till's cash session.
  AskRegisterOpening askOpening;
};

class RentalsPage : public CardListPage {
  Q_OBJECT

 public:
  // Loads at once.
  RentalsPage(RentalsController& controller, RentalScreens screens, QWidget* parent = nullptr);

  // The rental's detail dialog; the list is read again when it closes.
  void open(const RentalView& view);
  // The new-rental dialog; the list is read again after a save.
  void create();

 private:
  void render();

  RentalsController& controller_;
  RentalScreens screens_;
  std::vector<RentalView> shown_;
};

}  // namespace zivora::app
