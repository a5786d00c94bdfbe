// The product list, its filters and the carts' edits; selling is in pos_controller_sale.cpp, the restaurant in
// pos_controller_restaurant.cpp.
#include "modules/pos/controllers/pos_controller.h"

#include <QDebug>
#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/product_price.h"
#include "core/services/shop_features.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "core/utils/uuid_digits.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/item_prompts.h"
#include "modules/pos/controllers/receipt_settings.h"
#include "modules/pos/repositories/till_categories.h"
#include "modules/settings/controllers/loyalty_programme.h"

namespace zivora::app {

namespace {

// What one background read brings back. It is built whole off the UI thread and moved into the
// controller in one go, so the screens do not see new products beside old categories.
struct LoadedProducts {
  std::vector<Product> products;
  ProductSearch search;
  std::vector<ShopCategory> categories;
  std::vector<ShopSubcategory> subcategories;
  bool cartAccumulate = true;
  ReceiptSettings receipt;
};

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[POS] %1 failed: %2").arg(what, clippedText(failure));
}

// The engine's words go to the log under what failed; what the screen says of it.
QString reported(const QString& what, const BackgroundFailure& failure) {
  return failure.screenText(QStringLiteral("[POS] %1 failed").arg(what));
}

}  // namespace

PosController::PosController(PosServices services, Clock clock, QObject* parent)
    : QObject(parent), services_(services), clock_(std::move(clock)), repository_(services.database) {
  // The register gate follows the till's cash session and the signed-in user.
  connect(&services_.cashRegister, &CashRegisterService::currentChanged, this, &PosController::changed);
  // The gate and the permissions are worked out when asked for and not stored here, so forwarding
  // the signal is enough to bring the screens up to date.
  connect(&services_.auth, &AuthController::changed, this, &PosController::changed);
  connect(&services_.features, &ShopFeatures::enabledChanged, this, &PosController::changed);
}

void PosController::onStart() { loadProducts(); }

// An empty clock_ means the system's time.
QDateTime PosController::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

// ---- Product list

void PosController::loadProducts(std::function<void()> done) {
  // Loads may overlap and answer out of order. Each takes a number, and an answer whose number is
  // no longer the latest is not applied.
  const quint64 load = ++loads_;
  runInBackground(
      this,
      [&database = services_.database, categories = services_.categories] {
        LoadedProducts loaded;
        // Without their pictures, which the screens fetch for the cards they show.
        loaded.products = database.getProductsWithoutPictures();
        // Built from the list in the same order, so the positions the search gives are positions
        // in the product list. The two must therefore be replaced together.
        loaded.search = ProductSearch(loaded.products);
        // The categories source may be null; both lists then stay empty.
        if (categories) {
          loaded.categories = categories->usedCategories();
          loaded.subcategories = categories->subcategories();
        }
        // Together, in one query: over the shop's network each read is a trip.
        const QString accumulate = QStringLiteral("cart_accumulate");
        const QHash<QString, QString> settings = database.getSettings(ReceiptSettings::keys + QStringList{accumulate});
        // Just the stored text "false" turns accumulation off; a setting that is absent leaves it
        // on.
        loaded.cartAccumulate = settings.value(accumulate) != QStringLiteral("false");
        loaded.receipt = ReceiptSettings::from(settings);
        return loaded;
      },
      [this, load, done](LoadedProducts loaded) {
        if (load == loads_) {
          QSet<QString> used;
          for (const Product& product : loaded.products) {
            if (product.subcategoryId) used.insert(*product.subcategoryId);
          }
          // Subcategories that no loaded product uses are left out of the filters.
          std::erase_if(loaded.subcategories, [&used](const ShopSubcategory& s) { return !used.contains(s.id); });
          categories_ = std::move(loaded.categories);
          subcategories_ = std::move(loaded.subcategories);
          // A selected category that is gone from the new list is dropped, as the products would
          // otherwise stay filtered by a category the screen no longer offers.
          if (selectedCategoryId_ && std::none_of(categories_.begin(), categories_.end(), [this](const ShopCategory& c) {
                return c.id == *selectedCategoryId_;
              })) {
            selectedCategoryId_.reset();
          }
          cartAccumulate_ = loaded.cartAccumulate;
          receiptSettings_ = loaded.receipt;
          search_ = std::move(loaded.search);
          takeProducts(std::move(loaded.products));
        }
        // Called for an outdated load too, and after a failure below, so that whoever waits for
        // the end of a load is released.
        if (done) done();
      },
      // The products shown stay.
      [this, load, done](const BackgroundFailure& failure) {
        const QString shown = reported(QStringLiteral("Loading the products"), failure);
        if (load == loads_) emit failed(QStringLiteral("Erreur"), shown);
        if (done) done();
      });
}

// Replaces the list and rebuilds the id-to-position index. filtered_ still holds positions in the
// old list until applyFilters() runs, so nothing may read it between the two. search_ must already
// be the one built from these products.
void PosController::takeProducts(std::vector<Product> products) {
  allProducts_ = std::move(products);
  productIndex_.clear();
  productIndex_.reserve(qsizetype(allProducts_.size()));
  for (int i = 0; i < int(allProducts_.size()); ++i) productIndex_.insert(allProducts_[size_t(i)].id, i);
  applyFilters();
}

// Puts fresh copies of products in place without a reload. Positions do not change, so
// productIndex_ stays valid, and search_ is updated at the same position. A product that is not in
// the list is skipped, not added.
void PosController::takeSold(const std::vector<Product>& products) {
  for (const Product& product : products) {
    const auto found = productIndex_.constFind(product.id);
    if (found == productIndex_.constEnd()) continue;
    allProducts_[size_t(*found)] = product;
    search_.update(*found, product);
  }
  applyFilters();
}

// filtered_ holds positions in allProducts_, not products, so this must run after a change to the
// list, the search or a filter.
void PosController::applyFilters() {
  filtered_ = search_.filter({searchQuery_, selectedCategoryId_, selectedSubcategoryId_});
  emit changed();
}

void PosController::search(const QString& text) {
  searchQuery_ = text;
  applyFilters();
}

// Finds products by a code that decodes to an id; text that is no such code gives an empty list.
// The ids are compared without regard to case, and products not active in the till are passed
// over.
std::vector<int> PosController::labelMatches(const QString& text) const {
  const std::optional<QString> id = UuidDigits::decode(text);
  if (!id) return {};
  std::vector<int> found;
  for (int i = 0; i < int(allProducts_.size()); ++i) {
    const Product& product = allProducts_[size_t(i)];
    if (product.isActiveInPos && product.id.compare(*id, Qt::CaseInsensitive) == 0) found.push_back(i);
  }
  return found;
}

// Tries the SKU first, then a label's code, then the ordinary search. A product is added when a
// step finds exactly one; several matches are left to the cashier. A hit in the first two steps
// leaves the query and the list as they are, while the last step changes the query and also obeys
// the selected category filters.
bool PosController::searchAndAdd(const QString& text) {
  std::vector<int> scanned = search_.skuMatches(text);
  if (scanned.empty()) scanned = labelMatches(text);
  if (scanned.size() == 1) {
    addToCart(allProducts_[size_t(scanned.front())]);
    return true;
  }
  search(text);
  if (filtered_.size() == 1) {
    addToCart(allProducts_[size_t(filtered_.front())]);
    return true;
  }
  return false;
}

void PosController::filterCategory(const std::optional<QString>& categoryId) {
  selectedCategoryId_ = categoryId;
  // The subcategory was picked under the previous category and could leave nothing to show under
  // the new one.
  selectedSubcategoryId_.reset();
  applyFilters();
}

void PosController::filterSubcategory(const std::optional<QString>& subcategoryId) {
  selectedSubcategoryId_ = subcategoryId;
  applyFilters();
}

// ---- Carts

bool PosController::isLocked(int index) const { return index >= 0 && index < cartCount && locked_[size_t(index)]; }

// The index is not checked here, so callers must pass a valid cart. A locked cart ignores the
// edits below without a message, except a return from a sale, which is refused with a reason.
void PosController::setLocked(int index, bool locked) {
  locked_[size_t(index)] = locked;
  emit changed();
}

// Follows each change to a cart's lines or the choice of its customer. Returns are priced first,
// so that the discounts are worked out on the lines' current prices.
void PosController::edited(int index) {
  sessions_[size_t(index)].priceReturns();
  sessions_[size_t(index)].recalculateDiscounts();
  emit changed();
}

void PosController::switchSession(int index) {
  if (index < 0 || index >= cartCount || index == activeIndex_) return;
  activeIndex_ = index;
  emit changed();
}

void PosController::addToCart(const Product& product, const std::optional<Product>& variant) {
  // The cart is fixed now: the answers about variant and customisation come later, and the product
  // must land in this cart even if the cashier has switched to another.
  const int index = activeIndex_;
  if (variant || !product.isVariable) {
    addResolved(index, product, variant);
    return;
  }
  runInBackground(
      this, [&database = services_.database, id = product.id] { return database.getProductVariants(id); },
      [this, index, product](const std::vector<Product>& variants) {
        if (variants.empty()) {
          emit failed(QStringLiteral("Erreur"), QStringLiteral("Aucune variante trouvée pour ce produit"));
          return;
        }
        if (!prompts_) {
          logFailure(QStringLiteral("Choosing a variant"), QStringLiteral("no screen asks the question"));
          return;
        }
        prompts_->chooseVariant(product, variants, [this, index, product](const std::optional<Product>& chosen) {
          if (chosen) addResolved(index, product, chosen);
        });
      },
      [this](const BackgroundFailure& failure) {
        emit failed(QStringLiteral("Erreur"), reported(QStringLiteral("Reading the variants"), failure));
      });
}

// Asks how to make the product, then adds it. A dismissed answer stops here. No answer and an
// empty one both become a line without customisation, which can join an equal line already in the
// cart.
void PosController::addResolved(int index, const Product& product, const std::optional<Product>& variant) {
  customizeItem(product, [this, index, product, variant](const std::optional<ItemCustomization>& customization) {
    if (customization && customization->isDismissed()) return;
    addLine(index, product, variant,
            customization && !customization->isEmpty() ? customization : std::optional<ItemCustomization>());
  });
}

void PosController::addLine(int index, const Product& product, const std::optional<Product>& variant,
                            const std::optional<ItemCustomization>& customization) {
  // Tested at this point and not when the product was tapped, since the cart may have been locked
  // while the questions were open.
  if (locked_[size_t(index)]) return;
  PosSession& cart = sessions_[size_t(index)];
  const double price = variant ? ProductPrice::ofVariant(product, *variant) : ProductPrice::effective(product);
  if (customization) {
    const double unitPrice = price + customization->extraPrice();
    // A line never sells below 0 DA, whatever the supplements stored before the price changed.
    if (centimes(unitPrice) < 0) {
      emit failed(product.name, negativeLineText.arg(formatDinars(unitPrice)));
      return;
    }
    // A customised product gets a line of its own and is not merged, even with accumulation on. A
    // price of 500 with a supplement of 50 is stored as a unit price of 550.
    cart.items.push_back(CartItem{.product = product,
                                  .variant = variant,
                                  .unitPrice = unitPrice,
                                  .details = customization->details(),
                                  .menuChoices = customization->choices()});
    edited(index);
    return;
  }
  if (cartAccumulate_) {
    // The first line that accepts the product at this price gains one unit. The return then
    // matters: without it, the product would also be added as a new line below.
    for (CartItem& item : cart.items) {
      if (item.takesMoreOf(product, variant, price)) {
        ++item.quantity;
        edited(index);
        return;
      }
    }
  }
  cart.items.push_back(CartItem{.product = product, .variant = variant, .unitPrice = price});
  edited(index);
}

void PosController::updateQuantity(int line, qint64 quantity) {
  PosSession& cart = sessions_[size_t(activeIndex_)];
  if (locked_[size_t(activeIndex_)] || line < 0 || line >= int(cart.items.size())) return;
  // Zero or less removes the line, a return included. A quantity above 0 is set on lines sold; on
  // a return it changes nothing, so the quantity checked against its sale cannot be raised from
  // here.
  if (quantity <= 0) {
    cart.items.erase(cart.items.begin() + line);
  } else if (!cart.items[size_t(line)].isReturn) {
    cart.items[size_t(line)].quantity = quantity;
  } else {
    return;
  }
  edited(activeIndex_);
}

void PosController::removeFromCart(int line) {
  PosSession& cart = sessions_[size_t(activeIndex_)];
  if (locked_[size_t(activeIndex_)] || line < 0 || line >= int(cart.items.size())) return;
  cart.items.erase(cart.items.begin() + line);
  edited(activeIndex_);
}

void PosController::selectCustomer(const Customer& customer) {
  if (locked_[size_t(activeIndex_)]) return;
  sessions_[size_t(activeIndex_)].customer = customer;
  // Goes through edited() because the discounts depend on who the customer is.
  edited(activeIndex_);
}

void PosController::clearCustomer() {
  if (locked_[size_t(activeIndex_)]) return;
  PosSession& cart = sessions_[size_t(activeIndex_)];
  cart.customer.reset();
  // Reset by hand, as the discounts are not recalculated here and the former customer's would stay
  // on the cart.
  cart.resellerDiscount = 0;
  emit changed();
}

void PosController::setConsumptionType(const QString& consumptionType) {
  if (locked_[size_t(activeIndex_)]) return;
  // Any other text is ignored and the cart keeps its type.
  if (consumptionType != PosSession::eatIn && consumptionType != PosSession::takeaway) return;
  sessions_[size_t(activeIndex_)].consumptionType = consumptionType;
  emit changed();
}

void PosController::setTable(const std::optional<DiningTable>& table) {
  if (locked_[size_t(activeIndex_)]) return;
  sessions_[size_t(activeIndex_)].table = table;
  emit changed();
}

void PosController::setPagerNumber(const QString& pagerNumber) {
  if (locked_[size_t(activeIndex_)]) return;
  sessions_[size_t(activeIndex_)].pagerNumber = pagerNumber.trimmed();
  emit changed();
}

// ---- Returns into the cart

void PosController::addReturnFromSaleItem(const SaleItem& line, const Sale& sale, QObject* receiver,
                                          std::function<void(qint64)> done,
                                          std::function<void(const QString&)> refused) {
  // Both callbacks may be left empty, and calling an empty std::function throws; these wrappers
  // make the rest of the method free of that test.
  const auto answer = [done](qint64 added) {
    if (done) done(added);
  };
  const auto refuse = [refused](const QString& reason) {
    if (refused) refused(reason);
  };
  // Checked before the sale is read, so a user without the right gets the reason at once.
  if (!services_.auth.can(QStringLiteral("pos.refund"))) {
    refuse(returnsNotAllowed);
    return;
  }
  // A line without a product or with nothing sold is no refusal: the caller is told that 0 units
  // were added.
  if (!line.productId || line.quantity <= 0) {
    answer(0);
    return;
  }
  struct Found {
    // Over every line of the sale with this product and variant (a sale may hold several), what is
    // left and what it gives back.
    ReturnableGoods goods;
    std::optional<Product> product;
    std::optional<Product> variant;
  };
  const int index = activeIndex_;
  runInBackground(
      {this, receiver},
      [&database = services_.database, repository = repository_, saleId = sale.id, productId = *line.productId,
       variantId = line.variantId] {
        Found found{.goods = repository.returnableGoods(saleId), .product = std::nullopt, .variant = std::nullopt};
        found.product = database.getProduct(productId);
        if (variantId) found.variant = database.getProduct(*variantId);
        return found;
      },
      [this, index, line, sale, answer, refuse](const Found& found) {
        // Checked when the read comes back, since a sale may have taken hold of the cart in the
        // meantime.
        if (locked_[size_t(index)]) {
          refuse(cartHeldBySale);
          return;
        }
        // Every cart of the till counts: a unit held back in one cart is not returnable in another.
        qint64 inCart = 0;
        for (const PosSession& cart : sessions_) {
          for (const CartItem& item : cart.items) {
            if (item.isReturn && item.originSaleId == sale.id && item.product && item.product->id == *line.productId &&
                (item.variant ? std::optional(item.variant->id) : std::nullopt) == line.variantId) {
              // Return lines hold negative quantities, hence the absolute value.
              inCart += std::abs(item.quantity);
            }
          }
        }
        // What returns and the carts already take counts against all the product's lines of the sale,
        // so that the last of two lines of one product can still be taken back.
        const qint64 returnable = std::min(line.quantity, found.goods.left({line.productId, line.variantId}) - inCart);
        // For a line of 2 units, with 3 left over the whole sale and 2 already in carts, min(2, 3
        // − 2) lets 1 unit go back.
        if (returnable <= 0) {
          answer(0);
          return;
        }
        // The sale as read now prices every line of the cart that takes its goods back.
        sessions_[size_t(index)].takenFrom.insert_or_assign(sale.id, found.goods);
        // Goods deleted from the catalogue since still go back under the sale line's ids and name.
        appendReturn(index, CartItem::takingBack(line, sale, returnable, found.product, found.variant));
        answer(returnable);
      },
      [refuse](const BackgroundFailure& failure) {
        refuse(failure.screenText(QStringLiteral("[POS] Taking a sale line back failed")));
      });
}

void PosController::addReturnItem(const Product& product, const std::optional<Product>& variant, qint64 quantity,
                                  const QString& originSaleId, std::optional<qint64> originTicketNumber,
                                  double unitPrice) {
  if (!services_.auth.can(QStringLiteral("pos.refund")) || locked_[size_t(activeIndex_)]) return;
  const int index = activeIndex_;
  // The quantity is stored as negative whatever its sign: 2 and −2 both become −2.
  appendReturn(index, CartItem{.product = product,
                               .variant = variant,
                               .quantity = -std::abs(quantity),
                               .unitPrice = unitPrice,
                               .isReturn = true,
                               .originSaleId = originSaleId,
                               .originTicketNumber = originTicketNumber});
  // Until its sale is read, the line goes back at the price given.
  rereadReturns(index);
}

// Adds a return line and reprices the cart. When the origin sale has been read, its goods must be
// in takenFrom beforehand, because edited() prices the returns straight away.
void PosController::appendReturn(int index, CartItem line) {
  sessions_[size_t(index)].items.push_back(std::move(line));
  edited(index);
}

// ---- The register gate and the payment's figures

PosController::RegisterGate PosController::registerGate() const {
  const CashRegisterService& cashRegister = services_.cashRegister;
  // A closed register blocks the till just when one is required. This comes before the question of
  // who opened it.
  if (cashRegister.isRequired() && !cashRegister.isOpen()) return RegisterGate::Closed;
  if (cashRegister.openedBySomeoneElse()) return RegisterGate::OpenedBySomeoneElse;
  return RegisterGate::Open;
}

// Empty unless the gate is held by someone else's session; refusedByGate() uses the text as its
// title. A session without a recorded name is put down to another cashier.
QString PosController::foreignRegisterLine() const {
  if (registerGate() != RegisterGate::OpenedBySomeoneElse) return {};
  const std::optional<CashSession> session = services_.cashRegister.current();
  if (!session) return {};
  return session->station + QStringLiteral(" est ouverte par ") +
         session->openedBy.value_or(QStringLiteral("un autre caissier"));
}

// Answers true when the action must stop, and has then already told the cashier why through
// failed(). Callers need no message of their own.
bool PosController::refusedByGate() {
  switch (registerGate()) {
    case RegisterGate::Open: return false;
    case RegisterGate::Closed: emit failed(closedRegisterTitle, closedRegisterHint); return true;
    case RegisterGate::OpenedBySomeoneElse: emit failed(foreignRegisterLine(), foreignRegisterHint); return true;
  }
  // Reached by no named state; a value outside the enum counts as refused.
  return true;
}

// Without the discount right, a request to use points is treated as not made: none are redeemed,
// and the cart can still earn some.
PaymentFigures PosController::paymentFigures(bool usePoints) const {
  return PaymentFigures::of(active(), services_.loyalty,
                            usePoints && services_.auth.can(QStringLiteral("pos.discount")));
}

CartSale::Seller PosController::seller() const {
  const QString& id = services_.auth.currentUserId();
  const QString& name = services_.auth.currentUserName();
  // An empty id or name is passed on as none, so the sale does not carry an empty text as its
  // seller.
  return {id.isEmpty() ? std::nullopt : std::optional(id), name.isEmpty() ? std::nullopt : std::optional(name)};
}

}  // namespace zivora::app
