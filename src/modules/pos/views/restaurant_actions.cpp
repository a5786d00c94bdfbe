/*
 * Both buttons work on the till's active cart, and the widget redraws itself whenever the till or
 * the shop's features change. Opening a bill goes through a dialog whose result is read when it
 * finishes. Sending goes straight to the till, or first through the table picker that
 * RestaurantBar also uses. No dialog here blocks: what follows a choice runs in a callback.
 */
#include "modules/pos/views/restaurant_actions.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "config/app_colors.h"
#include "core/services/shop_features.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/views/open_tabs_dialog.h"
#include "modules/pos/views/restaurant_bar.h"
#include "widgets/app_icon.h"

namespace zivora::app {

RestaurantActions::RestaurantActions(PosController& till, ShopFeatures& features, FloorBoard* board, QWidget* parent)
    : QWidget(parent), till_(till), board_(board) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // Two whole labels side by side in the cart's width.
  setStyleSheet(QStringLiteral("QPushButton { padding-left: 10px; padding-right: 10px; }"));
  openBills_ = new QPushButton(QStringLiteral("Notes ouvertes"), this);
  openBills_->setProperty("variant", "outlined");
  openBills_->setIcon(AppIcon::icon(QStringLiteral("receipt_long"), AppColors::primary));
  send_ = new QPushButton(QStringLiteral("Envoyer en cuisine"), this);
  send_->setIcon(AppIcon::icon(QStringLiteral("north_east"), Qt::white));
  for (QPushButton* button : {openBills_, send_}) {
    button->setAccessibleName(button->text());
    row->addWidget(button, 1);
  }
  connect(openBills_, &QPushButton::clicked, this, [this] {
    if (!board_) return;
    auto* dialog = new OpenTabsDialog(*board_, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on close, but through a deferred delete, so its choice can still
    // be read here. Closed without a choice, it leaves the cart as it is.
    connect(dialog, &QDialog::finished, &till_, [this, dialog] {
      if (dialog->chosen()) till_.openTab(dialog->chosen()->tab.id);
    });
    dialog->open();
  });
  connect(send_, &QPushButton::clicked, this, &RestaurantActions::send);
  connect(&till_, &PosController::changed, this, &RestaurantActions::render);
  connect(&features, &ShopFeatures::enabledChanged, this, &RestaurantActions::render);
  render();
}

// Without a board the buttons stay hidden, which is why send can use the board without testing it.
void RestaurantActions::render() {
  const bool on = board_ && till_.restaurantOn();
  setVisible(on);
  if (!on) return;
  bool sendable = false;
  // One line that is not a return is enough: a cart with one sold item and two returns can be
  // sent, an empty cart or one holding only returns cannot. A locked cart cannot be sent either.
  for (const CartItem& item : till_.cartItems()) sendable = sendable || !item.isReturn;
  send_->setEnabled(sendable && !till_.isLocked(till_.activeIndex()));
}

// An eat-in order goes to a table: without one the picker comes first, and a bill chosen there is
// loaded instead of sending anything.
void RestaurantActions::send() {
  const PosSession& cart = till_.active();
  if (cart.consumptionType == PosSession::eatIn && !cart.table) {
    RestaurantBar::pickTable(till_, *board_, window(), [this](bool tableSet) {
      if (tableSet) till_.sendToKitchenAndHold();
    });
    // The picker has only been opened at this point, so sending now would let the order go without
    // its table; the callback above does it later.
    return;
  }
  till_.sendToKitchenAndHold();
}

}  // namespace zivora::app
