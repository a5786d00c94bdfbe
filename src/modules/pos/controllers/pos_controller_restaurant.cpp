// The restaurant at the till: customising a dish or a combo menu, the kitchen, and holding or loading open bills.
#include <QDebug>
#include <QHash>

#include "core/database/tab_not_open.h"
#include "core/services/shop_features.h"
#include "core/utils/clipped_text.h"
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

QString labelOf(const PosSession& cart) {
  return TabView::titleOf(cart.consumptionType, cart.table ? std::optional(cart.table->name) : std::nullopt,
                          unlessEmpty(cart.pagerNumber));
}

const QString kitchenTitle = QStringLiteral("Cuisine");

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
      [answer](const QString& failure) {
        logFailure(QStringLiteral("Reading the extras"), failure);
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
      [](const QString& failure) { logFailure(QStringLiteral("Sending the sale to the kitchen"), failure); });
}

// The new lines go to the kitchen first; the bill then keeps every line, those the kitchen did not
// get still unsent. A bill paid or cancelled meanwhile on another till is not written: the lines
// stay in the cart, which leaves that bill so that holding again opens a new one.
void PosController::sendToKitchenAndHold(std::function<void(bool)> done) {
  const auto answer = [done](bool held) {
    if (done) done(held);
  };
  const int index = activeIndex_;
  const PosSession cart = active();
  std::vector<CartItem> kept;
  std::vector<size_t> unsentPositions;
  for (const CartItem& item : cart.items) {
    if (item.isReturn) continue;
    if (!item.sentToKitchen) unsentPositions.push_back(kept.size());
    kept.push_back(item);
  }
  if (!services_.floor || kept.empty() || locked_[size_t(index)]) {
    answer(false);
    return;
  }
  std::vector<CartItem> unsent;
  for (size_t position : unsentPositions) unsent.push_back(kept[position]);
  struct Held {
    std::optional<KitchenDispatch> dispatch;
    // Per kept line, whether it is now in the kitchen.
    std::vector<bool> sent;
    bool tabClosed = false;
  };
  setLocked(index, true);
  runInBackground(
      this,
      [floor = services_.floor, header = kitchenHeader(cart), unsentLines = lines(unsent, false),
       keptLines = lines(kept, false), unsentPositions, mode = serviceMode(cart),
       consumptionType = cart.consumptionType, pager = unlessEmpty(cart.pagerNumber), tabId = cart.tabId,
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
          floor->saveTab(consumptionType, keptLines, pager, tabId, table);
        } catch (const TabNotOpen&) {
          held.tabClosed = true;
        }
        return held;
      },
      [this, index, cart, newLines = unsent.size(), answer](const Held& held) {
        const QString label = labelOf(cart);
        if (held.tabClosed) {
          // The cart is as the cashier left it, but for the lines that reached the kitchen.
          PosSession& kept = sessions_[size_t(index)];
          kept.tabId.reset();
          size_t line = 0;
          for (CartItem& item : kept.items) {
            if (!item.isReturn && line < held.sent.size()) item.sentToKitchen = held.sent[line++];
          }
          setLocked(index, false);
          emit failed(QStringLiteral("Note déjà réglée"),
                      TabNotOpen(cart.tabId.value_or(QString())).what() +
                          QStringLiteral(" Les articles restent dans le panier : envoyez-les de nouveau pour ouvrir une "
                                         "nouvelle note."));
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
        logFailure(QStringLiteral("Holding the order"), failure);
        setLocked(index, false);
        emit failed(QStringLiteral("Commande non gardée"),
                    QStringLiteral("La note n’a pas été enregistrée. Vérifiez la connexion puis réessayez."));
        answer(false);
      });
}

void PosController::openTab(const TabView& tab) {
  if (!services_.floor) return;
  // A bill already in a cart is taken up there, with whatever was added to it since.
  for (int i = 0; i < cartCount; ++i) {
    if (i != activeIndex_ && sessions_[size_t(i)].tabId == tab.tab.id) {
      switchSession(i);
      return;
    }
  }
  int target = activeIndex_;
  if (active().isBusy() && active().tabId != tab.tab.id) {
    target = -1;
    for (int i = 0; i < cartCount && target < 0; ++i) {
      if (!sessions_[size_t(i)].isBusy() && !locked_[size_t(i)]) target = i;
    }
    if (target < 0) {
      emit failed(QStringLiteral("Caisse"), QStringLiteral("Les 4 paniers sont occupés : terminez ou videz-en un."));
      return;
    }
  }
  if (locked_[size_t(target)]) return;
  activeIndex_ = target;
  sessions_[size_t(target)].clear();
  setLocked(target, true);

  struct Loaded {
    std::vector<DiningTable> tables;
    QHash<QString, Product> products;
    std::vector<std::vector<MenuChoice>> components;
  };
  QStringList ids;
  for (const TableTabItem& item : tab.items) {
    if (item.productId) ids << *item.productId;
    if (item.variantId) ids << *item.variantId;
  }
  runInBackground(
      this,
      [floor = services_.floor, repository = repository_, ids, items = tab.items] {
        Loaded loaded;
        loaded.tables = floor->tables(false);
        for (Product& product : repository.products(ids)) loaded.products.insert(product.id, std::move(product));
        for (const TableTabItem& item : items) loaded.components.push_back(floor->componentsOf(item));
        return loaded;
      },
      [this, target, tab](const Loaded& loaded) {
        PosSession& cart = sessions_[size_t(target)];
        cart.tabId = tab.tab.id;
        cart.consumptionType = tab.tab.consumptionType;
        cart.pagerNumber = tab.tab.pagerNumber.value_or(QString());
        for (const DiningTable& table : loaded.tables) {
          if (tab.tab.tableId == table.id) cart.table = table;
        }
        const auto productOf = [&loaded](const std::optional<QString>& id) -> std::optional<Product> {
          if (!id || !loaded.products.contains(*id)) return std::nullopt;
          return loaded.products.value(*id);
        };
        for (size_t i = 0; i < tab.items.size(); ++i) {
          const TableTabItem& item = tab.items[i];
          CartItem line{.product = productOf(item.productId),
                        .variant = productOf(item.variantId),
                        .quantity = item.quantity,
                        .unitPrice = item.unitPrice,
                        .details = item.details,
                        .menuChoices = loaded.components[i],
                        .sentToKitchen = item.sentToKitchen};
          if (!line.product) line.storedName = item.productName;
          cart.items.push_back(std::move(line));
        }
        setLocked(target, false);
      },
      [this, target](const QString& failure) {
        logFailure(QStringLiteral("Loading an open bill"), failure);
        setLocked(target, false);
        emit failed(QStringLiteral("Erreur"),
                    QStringLiteral("La note n’a pas pu être chargée. Vérifiez la connexion puis réessayez."));
      });
}

}  // namespace zivora::app
