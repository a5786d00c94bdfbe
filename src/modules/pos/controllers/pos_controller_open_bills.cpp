// Open bills at the till: loading one into a cart as stored now, and taking it up again, with the lines added at this
// till, when another till saved it meanwhile.
#include <QDebug>
#include <QHash>
#include <map>
#include <tuple>

#include "core/database/centimes.h"
#include "core/database/tab_changed.h"
#include "core/database/tab_not_open.h"
#include "core/database/tab_version.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/repositories/restaurant_floor.h"

namespace zivora::app {

namespace {

const QString closedTitle = QStringLiteral("Note déjà réglée");

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[POS] %1 failed: %2").arg(what, clippedText(failure));
}

// A bill read again, with what its lines need to become cart lines.
struct ReadBill {
  TabView bill;
  std::vector<DiningTable> tables;
  QHash<QString, Product> products;
  std::vector<std::vector<MenuChoice>> components;
};

// None once the bill is no longer open.
std::optional<ReadBill> readBill(const RestaurantFloor& floor, const PosRepository& repository, const QString& tabId) {
  std::optional<TabView> bill = floor.openTab(tabId);
  if (!bill) return std::nullopt;
  ReadBill read{.bill = std::move(*bill), .tables = floor.tables(false), .products = {}, .components = {}};
  QStringList ids;
  for (const TableTabItem& item : read.bill.items) {
    if (item.productId) ids << *item.productId;
    if (item.variantId) ids << *item.variantId;
    read.components.push_back(floor.componentsOf(item));
  }
  for (Product& product : repository.products(ids)) read.products.insert(product.id, std::move(product));
  return read;
}

// What tells two lines of a bill apart when their ids do not (another till's save gives every
// line a new id): the goods, how many, at what price, made how.
using LineKey = std::tuple<std::optional<QString>, std::optional<QString>, qint64, qint64, QString>;

LineKey keyOf(const std::optional<QString>& productId, const std::optional<QString>& variantId, qint64 quantity,
              double unitPrice, const std::optional<QString>& details) {
  return {productId, variantId, quantity, centimes(unitPrice), details.value_or(QString())};
}

// The cart's lines of the bill become the bill's lines as read, at the head of the cart; the lines
// added at this till follow them. A line this till's kitchen got that the bill read still has
// unsent (its save was refused after the kitchen printed) stays sent, so that it is not printed
// twice.
void takeBill(PosSession& cart, const ReadBill& read) {
  std::vector<CartItem> added;
  std::map<LineKey, int> sentHere;
  for (CartItem& item : cart.items) {
    if (!item.fromTab) {
      added.push_back(std::move(item));
    } else if (item.sentToKitchen) {
      ++sentHere[keyOf(item.product ? std::optional(item.product->id) : std::nullopt,
                       item.variant ? std::optional(item.variant->id) : std::nullopt, item.quantity, item.unitPrice,
                       item.details)];
    }
  }
  for (const TableTabItem& item : read.bill.items) {
    if (item.sentToKitchen) {
      --sentHere[keyOf(item.productId, item.variantId, item.quantity, item.unitPrice, item.details)];
    }
  }
  cart.items.clear();
  cart.tabId = read.bill.tab.id;
  cart.tabLines = TabVersion::of(read.bill.items);
  const auto productOf = [&read](const std::optional<QString>& id) -> std::optional<Product> {
    if (!id || !read.products.contains(*id)) return std::nullopt;
    return read.products.value(*id);
  };
  for (size_t i = 0; i < read.bill.items.size(); ++i) {
    const TableTabItem& item = read.bill.items[i];
    CartItem line{.product = productOf(item.productId),
                  .variant = productOf(item.variantId),
                  .quantity = item.quantity,
                  .unitPrice = item.unitPrice,
                  .details = item.details,
                  .menuChoices = read.components[i],
                  .sentToKitchen = item.sentToKitchen,
                  .fromTab = true};
    int& printedHere = sentHere[keyOf(item.productId, item.variantId, item.quantity, item.unitPrice, item.details)];
    if (!line.sentToKitchen && printedHere > 0) {
      line.sentToKitchen = true;
      --printedHere;
    }
    if (!line.product) line.storedName = item.productName;
    cart.items.push_back(std::move(line));
  }
  for (CartItem& item : added) cart.items.push_back(std::move(item));
}

}  // namespace

void PosController::openTab(const QString& tabId) {
  if (!services_.floor) return;
  // A bill already in a cart is taken up there as it is, with whatever was added to it since.
  for (int i = 0; i < cartCount; ++i) {
    if (sessions_[size_t(i)].tabId == tabId) {
      switchSession(i);
      return;
    }
  }
  int target = activeIndex_;
  if (active().isBusy()) {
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
  runInBackground(
      this, [floor = services_.floor, repository = repository_, tabId] { return readBill(*floor, repository, tabId); },
      [this, target](const std::optional<ReadBill>& read) {
        if (!read) {
          setLocked(target, false);
          emit failed(closedTitle, QStringLiteral("Cette note n’est plus ouverte : elle a été encaissée ou annulée sur "
                                                  "une autre caisse."));
          return;
        }
        PosSession& cart = sessions_[size_t(target)];
        cart.consumptionType = read->bill.tab.consumptionType;
        cart.pagerNumber = read->bill.tab.pagerNumber.value_or(QString());
        for (const DiningTable& table : read->tables) {
          if (read->bill.tab.tableId == table.id) cart.table = table;
        }
        takeBill(cart, *read);
        setLocked(target, false);
      },
      [this, target](const QString& failure) {
        logFailure(QStringLiteral("Loading an open bill"), failure);
        setLocked(target, false);
        emit failed(QStringLiteral("Erreur"),
                    QStringLiteral("La note n’a pas pu être chargée. Vérifiez la connexion puis réessayez."));
      });
}

void PosController::reloadBill(int index, const QString& title) {
  const std::optional<QString> tabId = sessions_[size_t(index)].tabId;
  if (!services_.floor || !tabId) return;
  setLocked(index, true);
  runInBackground(
      this,
      [floor = services_.floor, repository = repository_, tabId = *tabId] { return readBill(*floor, repository, tabId); },
      [this, index, title, tabId = *tabId](const std::optional<ReadBill>& read) {
        if (!read) {
          leaveClosedBill(index, tabId);
          return;
        }
        takeBill(sessions_[size_t(index)], *read);
        setLocked(index, false);
        emit failed(title, QString::fromUtf8(TabChanged(tabId).what()) +
                               QStringLiteral(" La note a été rechargée, suivie des articles ajoutés sur cette caisse : "
                                              "vérifiez-la puis recommencez."));
      },
      [this, index, title, tabId](const QString& failure) {
        logFailure(QStringLiteral("Reloading an open bill"), failure);
        setLocked(index, false);
        emit failed(title, TabChanged(*tabId).what() + QStringLiteral(" Elle n’a pas pu être rechargée : vérifiez la "
                                                                        "connexion puis réessayez."));
      });
}

void PosController::leaveClosedBill(int index, const QString& tabId) {
  PosSession& cart = sessions_[size_t(index)];
  cart.tabId.reset();
  cart.tabLines.clear();
  for (CartItem& item : cart.items) item.fromTab = false;
  setLocked(index, false);
  emit failed(closedTitle,
              TabNotOpen(tabId).what() +
                  QStringLiteral(" Les articles restent dans le panier : envoyez-les de nouveau pour ouvrir une "
                                 "nouvelle note."));
}

}  // namespace zivora::app
