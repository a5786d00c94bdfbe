// The restaurant at the till: customising a dish or a combo menu, the kitchen, and holding open bills.
#include <QDebug>
#include <algorithm>

#include "core/database/tab_changed.h"
#include "core/database/tab_not_open.h"
#include "core/services/shop_features.h"
#include "core/utils/clipped_text.h"
#include "core/utils/left_to_right.h"
#include "core/utils/run_in_background.h"
#include "modules/pos/controllers/item_prompts.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/repositories/restaurant_floor.h"

namespace zivora::app {

namespace {

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[POS] %1 failed: %2").arg(what, clippedText(failure));
}

std::optional<QString> unlessEmpty(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional(text);
}

// What the cashier is told of the lines the kitchen did not get; empty when every line got there.
QString kitchenShortfall(const QString& label, const std::optional<KitchenDispatch>& dispatch) {
  if (!dispatch || dispatch->complete()) return {};
  QString message = label + QStringLiteral(" : %1 article(s) non envoyé(s) en cuisine.").arg(dispatch->unsent.size());
  if (!dispatch->failedStations.isEmpty()) {
    message += QStringLiteral(" Imprimante(s) en échec : ") + dispatch->failedStations.join(QStringLiteral(", ")) +
               QLatin1Char('.');
  }
  if (!dispatch->unclaimed.empty()) {
    message += QStringLiteral(" %1 article(s) d’une catégorie qu’aucun poste ne prépare.").arg(dispatch->unclaimed.size());
  }
  return message;
}

// What the cashier's messages call the order: the table's name as typed, or the take-away title, set apart from the
// counts that follow it.
QString labelOf(const PosSession& cart) {
  return isolated(TabView::titleOf(cart.consumptionType, cart.table ? std::optional(cart.table->name) : std::nullopt,
                                   unlessEmpty(cart.pagerNumber)));
}

const QString kitchenTitle = QStringLiteral("Cuisine");
const QString notHeldTitle = QStringLiteral("Commande non gardée");

}  // namespace

bool PosController::restaurantOn() const {
  return services_.floor && services_.features.has(QStringLiteral("restaurant"));
}

bool PosController::combosOn() const { return services_.features.has(QStringLiteral("combos")); }

void PosController::customizeItem(const Product& product,
                                  std::function<void(std::optional<ItemCustomization>)> answer) {
  if (!(combosOn() && product.isCombo)) {
    customizeDish(product, std::move(answer));
    return;
  }
  if (!prompts_) {
    logFailure(QStringLiteral("Making a combo menu"), QStringLiteral("no screen asks the question"));
    answer(ItemCustomization::dismissed());
    return;
  }
  // A menu without steps is customised like any dish.
  prompts_->pickCombo(product, [this, product, answer](std::optional<ItemCustomization> made) {
    if (made) {
      answer(std::move(made));
    } else {
      customizeDish(product, answer);
    }
  });
}

void PosController::customizeDish(const Product& product,
                                  std::function<void(std::optional<ItemCustomization>)> answer) {
  if (!restaurantOn()) {
    answer(std::nullopt);
    return;
  }
  struct Options {
    QStringList ingredients;
    std::vector<ProductExtra> extras;
  };
  runInBackground(
      this,
      [floor = services_.floor, product] {
        Options options;
        options.ingredients = floor->ingredientsOf(product);
        if (product.acceptsExtras) options.extras = floor->extras();
        return options;
      },
      [this, product, answer](const Options& options) {
        if (options.ingredients.isEmpty() && options.extras.empty()) {
          answer(std::nullopt);
          return;
        }
        if (!prompts_) {
          logFailure(QStringLiteral("Customising a dish"), QStringLiteral("no screen asks the question"));
          answer(ItemCustomization::dismissed());
          return;
        }
        prompts_->pickExtras(product, options.extras, options.ingredients,
                             [answer](ItemCustomization made) { answer(std::move(made)); });
      },
      [this, answer](const BackgroundFailure& failure) {
        emit failed(QStringLiteral("Erreur"), failure.screenText(QStringLiteral("[POS] Reading the extras failed")));
        answer(ItemCustomization::dismissed());
      });
}

QString PosController::kitchenHeader(const PosSession& cart, std::optional<qint64> ticketNumber) {
  const QString number = ticketNumber ? QStringLiteral(" #%1").arg(*ticketNumber) : QString();
  if (cart.consumptionType == PosSession::takeaway) {
    if (!cart.pagerNumber.isEmpty()) return QStringLiteral("BIPEUR ") + cart.pagerNumber;
    return QStringLiteral("A EMPORTER") + number;
  }
  if (cart.table) return cart.table->name.toUpper();
  return QStringLiteral("SUR PLACE") + number;
}

QString PosController::serviceMode(const PosSession& cart) {
  return cart.consumptionType == PosSession::takeaway ? TabView::takeawayTitle : TabView::eatInTitle;
}

std::vector<TabLine> PosController::lines(const std::vector<CartItem>& items, bool sent) {
  std::vector<TabLine> tabLines;
  tabLines.reserve(items.size());
  for (const CartItem& item : items) {
    tabLines.push_back({.productId = item.product ? std::optional(item.product->id) : std::nullopt,
                        .variantId = item.variant ? std::optional(item.variant->id) : std::nullopt,
                        .name = item.displayName(),
                        .quantity = item.quantity,
                        .unitPrice = item.unitPrice,
                        .details = item.details,
                        .category = item.product ? item.product->category : std::nullopt,
                        .sent = sent || item.sentToKitchen,
                        .components = item.menuChoices});
  }
  return tabLines;
}

// After a recorded sale the lines not yet in the kitchen go there under the ticket's number; the
// sale stands whatever the kitchen answers, and the cashier is told what did not get there.
void PosController::sendSaleToKitchen(const PosSession& cart, qint64 ticketNumber) {
  if (!restaurantOn()) return;
  std::vector<CartItem> unsent;
  for (const CartItem& item : cart.items) {
    if (!item.isReturn && !item.sentToKitchen) unsent.push_back(item);
  }
  if (unsent.empty()) return;
  runInBackground(
      this,
      [floor = services_.floor, header = kitchenHeader(cart, ticketNumber), tabLines = lines(unsent, false),
       mode = serviceMode(cart)] { return floor->sendToKitchen(header, tabLines, mode); },
      [this, label = labelOf(cart)](const std::optional<KitchenDispatch>& dispatch) {
        const QString shortfall = kitchenShortfall(label, dispatch);
        if (!shortfall.isEmpty()) emit failed(kitchenTitle, shortfall);
      },
      [this](const BackgroundFailure& failure) {
        emit failed(kitchenTitle, failure.screenText(QStringLiteral("[POS] Sending the sale to the kitchen failed")));
      });
}

// The new lines go to the kitchen first; the bill then keeps every line, those the kitchen did not
// get still unsent. A bill paid or cancelled meanwhile on another till is not written: the lines
// stay in the cart, which leaves that bill so that holding again opens a new one. A bill another
// till saved since it was loaded is not written either: it is taken up again as stored, with the
// lines added here after it, for the cashier to check and send again.
void PosController::sendToKitchenAndHold(std::function<void(bool)> done) {
  const auto answer = [done](bool held) {
    if (done) done(held);
  };
  const int index = activeIndex_;
  const PosSession cart = active();
  if (!services_.floor || !cart.isBusy() || locked_[size_t(index)]) {
    answer(false);
    return;
  }
  // A bill keeps no goods taken back: they would be lost with the cart emptied.
  if (std::any_of(cart.items.begin(), cart.items.end(), [](const CartItem& item) { return item.isReturn; })) {
    emit failed(QStringLiteral("Commande non envoyée"),
                QStringLiteral("Le panier contient des articles repris, qu’une note ne garde pas : encaissez-le, ou "
                               "retirez-les avant d’envoyer en cuisine."));
    answer(false);
    return;
  }
  std::vector<size_t> unsentPositions;
  std::vector<CartItem> unsent;
  for (size_t i = 0; i < cart.items.size(); ++i) {
    if (cart.items[i].sentToKitchen) continue;
    unsentPositions.push_back(i);
    unsent.push_back(cart.items[i]);
  }
  struct Held {
    std::optional<KitchenDispatch> dispatch;
    // Per cart line, whether it is now in the kitchen.
    std::vector<bool> sent;
    bool tabClosed = false;
    bool tabChanged = false;
    // Why the bill was not saved, once the kitchen had its lines.
    std::optional<QString> saveFailure;
  };
  setLocked(index, true);
  runInBackground(
      this,
      [floor = services_.floor, header = kitchenHeader(cart), unsentLines = lines(unsent, false),
       keptLines = lines(cart.items, false), unsentPositions, mode = serviceMode(cart),
       consumptionType = cart.consumptionType, pager = unlessEmpty(cart.pagerNumber), tabId = cart.tabId,
       loadedLines = cart.tabLines,
       table = cart.consumptionType == PosSession::eatIn ? cart.table : std::nullopt]() mutable {
        Held held;
        if (!unsentLines.empty()) held.dispatch = floor->sendToKitchen(header, unsentLines, mode);
        if (held.dispatch) {
          std::vector<bool> missed(unsentLines.size(), false);
          for (size_t line : held.dispatch->unsent) missed[line] = true;
          for (size_t i = 0; i < unsentPositions.size(); ++i) keptLines[unsentPositions[i]].sent = !missed[i];
        }
        for (const TabLine& line : keptLines) held.sent.push_back(line.sent);
        try {
          floor->saveTab(consumptionType, keptLines, pager, tabId, loadedLines, table);
        } catch (const TabNotOpen&) {
          held.tabClosed = true;
        } catch (const TabChanged&) {
          held.tabChanged = true;
        } catch (const std::exception& failure) {
          // The kitchen has its tickets whatever the bill's fate: the cart must say so.
          held.saveFailure = QString::fromUtf8(failure.what());
        }
        return held;
      },
      [this, index, cart, newLines = unsent.size(), answer](const Held& held) {
        const QString label = labelOf(cart);
        if (held.tabClosed || held.tabChanged || held.saveFailure) {
          // The cart is as the cashier left it, but for the lines that reached the kitchen.
          std::vector<CartItem>& items = sessions_[size_t(index)].items;
          for (size_t line = 0; line < items.size() && line < held.sent.size(); ++line) {
            items[line].sentToKitchen = held.sent[line];
          }
          if (held.saveFailure) {
            notHeld(index, *held.saveFailure);
          } else if (held.tabClosed) {
            leaveClosedBill(index, cart.tabId.value_or(QString()));
          } else {
            setLocked(index, false);
            reloadBill(index, notHeldTitle);
          }
          answer(false);
          return;
        }
        QString message;
        if (!held.dispatch && newLines > 0) {
          message = label + QStringLiteral(" : commande gardée en attente (aucune imprimante cuisine réglée).");
        } else if (newLines > 0) {
          message = label + QStringLiteral(" : %1 article(s) envoyé(s) en cuisine.").arg(newLines - held.dispatch->unsent.size());
        } else {
          message = label + QStringLiteral(" : commande mise à jour.");
        }
        sessions_[size_t(index)].clear();
        setLocked(index, false);
        emit succeeded(QStringLiteral("Commande envoyée"), message);
        const QString shortfall = kitchenShortfall(label, held.dispatch);
        if (!shortfall.isEmpty()) emit failed(kitchenTitle, shortfall);
        answer(true);
      },
      [this, index, answer](const QString& failure) {
        notHeld(index, failure);
        answer(false);
      });
}

void PosController::notHeld(int index, const QString& failure) {
  logFailure(QStringLiteral("Holding the order"), failure);
  setLocked(index, false);
  emit failed(notHeldTitle, QStringLiteral("La note n’a pas été enregistrée. Vérifiez la connexion puis réessayez."));
}

}  // namespace zivora::app
