// The till: its product list with filters and typed search, its four carts, and selling, taking back and holding orders from them.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/sale_refused.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/database/schema/tables/shop_categories_table.h"
#include "core/database/schema/tables/shop_subcategories_table.h"
#include "core/database/stored_sale.h"
#include "core/printing/print_result.h"
#include "modules/pos/controllers/cart_sale.h"
#include "modules/pos/controllers/item_customization.h"
#include "modules/pos/controllers/payment_figures.h"
#include "modules/pos/controllers/pos_services.h"
#include "modules/pos/controllers/pos_session.h"
#include "modules/pos/controllers/product_search.h"
#include "modules/pos/controllers/receipt_settings.h"
#include "modules/pos/repositories/pos_repository.h"
#include "modules/pos/repositories/tab_line.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

class ItemPrompts;

// One instance for the life of the program: the carts outlive the till's screens, which render
// from the state below on `changed` and call the actions. Everything runs on the UI thread; what
// reaches the database or a printer runs off it, and an action that waits for it captures its cart
// first, so its outcome lands in the cart it started on. Outcomes the cashier is told of come as
// `succeeded` and `failed` (a title and a message).
class PosController : public QObject {
  Q_OBJECT

 public:
  static constexpr int cartCount = 4;
  using Clock = std::function<QDateTime()>;

  // Whether this station may sell now: a required cash session must be open, and an open session
  // must be the signed-in user's own (an administrator may sell on anyone's).
  enum class RegisterGate { Open, Closed, OpenedBySomeoneElse };

  // A line whose supplements would take it below 0 DA (a menu whose price was lowered after its
  // supplements were set) is not added; %1 is what it would have cost.
  static inline const QString negativeLineText = QStringLiteral(
      "Choix refusé : avec ses suppléments, cet article serait vendu à %1. Corrigez ses suppléments dans la fiche du "
      "produit.");
  static inline const QString closedRegisterTitle = QStringLiteral("Caisse fermée");
  static inline const QString closedRegisterHint =
      QStringLiteral("Ouvrez la caisse avec le fond de caisse pour commencer à vendre.");
  static inline const QString foreignRegisterHint =
      QStringLiteral("Chaque caissier vend sur sa propre caisse : clôturez celle-ci (menu Caisse) pour ouvrir la vôtre.");

  // "Now" comes from `clock` (the present local time by default).
  explicit PosController(PosServices services, Clock clock = {}, QObject* parent = nullptr);

  // Run once the service container has made it: starts loadProducts() without waiting for it.
  void onStart();

  // ---- Product list

  // Every top-level product, active at the till or not; variants are never in it.
  const std::vector<Product>& allProducts() const { return allProducts_; }
  // What the product panel shows: indexes into allProducts(), in its order.
  const std::vector<int>& filteredProducts() const { return filtered_; }
  const QString& searchQuery() const { return searchQuery_; }
  // The categories used by an active top-level product; the active subcategories used by any.
  const std::vector<ShopCategory>& categories() const { return categories_; }
  const std::vector<ShopSubcategory>& subcategories() const { return subcategories_; }
  const std::optional<QString>& selectedCategoryId() const { return selectedCategoryId_; }
  const std::optional<QString>& selectedSubcategoryId() const { return selectedSubcategoryId_; }

  // Reads the products, the categories and the settings the till sells with (`cart_accumulate`,
  // the receipt's printer, copies and shop details) again; only the newest load is kept. `done`
  // runs once it is in place (or failed, which keeps the products shown and is told through
  // `failed`).
  void loadProducts(std::function<void()> done = {});
  void applyFilters();
  void search(const QString& text);
  // The scanner's path: the one active product whose SKU is the text (any case) is added, or else
  // the one whose label, printed without a SKU, carries its id as that text, or else the one
  // product that searching the text leaves. False when none is found; the list then
  // stays filtered by the text.
  bool searchAndAdd(const QString& text);
  // Also clears the subcategory.
  void filterCategory(const std::optional<QString>& categoryId);
  void filterSubcategory(const std::optional<QString>& subcategoryId);

  // ---- Carts

  const std::array<PosSession, cartCount>& sessions() const { return sessions_; }
  int activeIndex() const { return activeIndex_; }
  const PosSession& active() const { return sessions_[size_t(activeIndex_)]; }
  const std::vector<CartItem>& cartItems() const { return active().items; }
  const std::optional<Customer>& selectedCustomer() const { return active().customer; }
  // A sale, a held order or an open bill being loaded is under way on that cart: it takes no
  // edit until it has ended.
  bool isLocked(int index) const;
  // The cart's sale was sent but the database did not say whether it stored it: the cart stays
  // locked while the sale is looked for by its id, every few seconds, until the database answers.
  bool isCheckingSale(int index) const;

  // Any index outside 0..3 is ignored.
  void switchSession(int index);
  // One unit of a top-level product, into the cart active now: the variant is asked for (unless
  // given) and the item customised where the product calls for it. With `cart_accumulate` on, a
  // plain unit joins the cart's plain line of the same product or variant at the same price.
  void addToCart(const Product& product, const std::optional<Product>& variant = std::nullopt);
  // A quantity of 0 or less removes the line. Lines taking goods back change only by removal.
  void updateQuantity(int line, qint64 quantity);
  void removeFromCart(int line);
  void selectCustomer(const Customer& customer);
  void clearCustomer();
  // The active cart's service: "table" (eat-in) or "takeaway"; any other value is ignored.
  void setConsumptionType(const QString& consumptionType);
  void setTable(const std::optional<DiningTable>& table);
  // Stored without blanks at both ends.
  void setPagerNumber(const QString& pagerNumber);
  // The screens that answer the till's questions; null while there are none.
  void setItemPrompts(ItemPrompts* prompts) { prompts_ = prompts; }
  ItemPrompts* itemPrompts() const { return prompts_; }

  // ---- Selling

  RegisterGate registerGate() const;
  // "<station> est ouverte par <opener>" ("un autre caissier" when unknown) while the session open
  // at this station is another cashier's; empty otherwise.
  QString foreignRegisterLine() const;
  // What paying the active cart comes to; the points are spent only when `usePoints` and the
  // signed-in user may give loyalty discounts ("pos.discount").
  PaymentFigures paymentFigures(bool usePoints) const;
  // A cash ("cash", with the amount received) or card ("tpe", with the terminal's reference and
  // the net total as the amount received) sale of the active cart and the goods it takes back.
  void completeSale(const QString& method, const std::optional<QString>& tpeReference, bool usePoints,
                    double amountReceived);
  // The active cart sold on its customer's credit: a debt of the net total, due in 30 days. A cart
  // without customer does nothing; a net total of 0 is refused.
  void completeDebtSale();
  // Takes back into the active cart all that is left of that line of a past sale: at most its
  // quantity, and no more than the sale's lines of that product and variant sold less what returns
  // already took and what the till's carts already take back. `done` gets the quantity added, 0
  // when nothing of the line is left to take back. `refused` gets, in French, why nothing was
  // added without knowing that: the sale could not be read (BackgroundFailure's words for the
  // screen), the cart is held while its sale is recorded, or the signed-in user lacks the right
  // "pos.refund". Nothing is added or answered once `receiver` (the screen asking, when given) is
  // gone.
  void addReturnFromSaleItem(const SaleItem& line, const Sale& sale, QObject* receiver = nullptr,
                             std::function<void(qint64)> done = {}, std::function<void(const QString&)> refused = {});
  static inline const QString returnsNotAllowed =
      QStringLiteral("Vous n’avez pas le droit de faire des retours : rien n’a été ajouté au panier.");
  static inline const QString cartHeldBySale = QStringLiteral(
      "Ce panier est bloqué le temps d’enregistrer sa vente : rien n’y a été ajouté. Réessayez dans un instant.");
  // A line taking `quantity` units back at the price they were sold, into the active cart; once its
  // sale is read, at what they were paid (as addReturnFromSaleItem's lines).
  void addReturnItem(const Product& product, const std::optional<Product>& variant, qint64 quantity,
                     const QString& originSaleId, std::optional<qint64> originTicketNumber, double unitPrice);

  // ---- Restaurant

  // The shop module is on and the restaurant floor is there.
  bool restaurantOn() const;
  bool combosOn() const;
  // The customisation a product calls for: the combo menu's steps, else (in restaurant mode) its
  // extras and removable ingredients. Answers the customisation, ItemCustomization::dismissed()
  // when the question was closed, or none when there is nothing to ask.
  void customizeItem(const Product& product, std::function<void(std::optional<ItemCustomization>)> answer);
  // Loads the open bill, read again as stored now, into a cart: the active one when it is empty,
  // else the first empty one; refused when all four are busy, or when the bill is no longer open.
  // A cart that holds the bill already is made active as it is, with the lines added since.
  void openTab(const QString& tabId);
  // Sends the active cart's lines not yet in the kitchen, keeps the cart as an open bill (every
  // line then counted as sent) and empties it. A cart with goods taken back is refused: a bill
  // does not keep them. `done` gets whether there was anything to hold and it was kept.
  void sendToKitchenAndHold(std::function<void(bool)> done = {});
  // "BIPEUR <pager>", "A EMPORTER", the table's name in capitals or "SUR PLACE"; the last two and
  // "A EMPORTER" followed by " #<ticket>" when a ticket number is given.
  static QString kitchenHeader(const PosSession& cart, std::optional<qint64> ticketNumber = std::nullopt);

 signals:
  void changed();
  void succeeded(const QString& title, const QString& message);
  void failed(const QString& title, const QString& message);

 private:
  struct Recorded;
  // A sale whose commit has an unknown outcome: what it wrote and how its receipt prints.
  struct Unsettled {
    CartSale sale;
    NewSale written;
    ReceiptSettings receipt;
    bool asking = false;
  };

  QDateTime now() const;
  CartSale::Seller seller() const;
  bool refusedByGate();
  // Goods taken back whose points were spent and have no value in dinars: told, and nothing written.
  bool refusedForPoints(const PaymentFigures& figures);
  // Recalculates the cart's discounts and announces the change.
  void edited(int index);
  void setLocked(int index, bool locked);
  void addResolved(int index, const Product& product, const std::optional<Product>& variant);
  void addLine(int index, const Product& product, const std::optional<Product>& variant,
               const std::optional<ItemCustomization>& customization);
  void appendReturn(int index, CartItem line);
  // A bill that could not be saved: the cart stays, unlocked, and the cashier is told.
  void notHeld(int index, const QString& failure);
  void customizeDish(const Product& product, std::function<void(std::optional<ItemCustomization>)> answer);
  void takeProducts(std::vector<Product> products);
  // The active products whose id a label printed without SKU writes as `text` (UuidDigits).
  std::vector<int> labelMatches(const QString& text) const;
  // The rows of the products a sale moved, read again after it.
  void takeSold(const std::vector<Product>& products);

  void record(int index, const CartSale& sale);
  void recorded(int index, const CartSale& sale, const Recorded& outcome, const ReceiptSettings& receipt);
  void notSaved(int index, const QString& failure, const QString& message);
  void unsettled(int index, const CartSale& sale, const NewSale& written, const ReceiptSettings& receipt);
  void lookForUnsettled();
  // After a sale refused for a state another till changed: that state is read again.
  void refused(int index, SaleRefused::Reason reason);
  void rereadCustomer(int index);
  // The sales the cart takes goods back from, read again, price its lines taking goods back.
  void rereadReturns(int index);
  void printReceipt(const CartSale& sale, const NewSale& written, const StoredSale& stored,
                    const ReceiptSettings& settings);
  // Tells the cashier when the receipt did not print.
  void tellPrinted(const QFuture<printing::PrintResult>& printing, const QString& printerName);
  void sendSaleToKitchen(const PosSession& cart, qint64 ticketNumber);
  // Another till saved the cart's bill since it was loaded: the bill is read again and put back at
  // the head of the cart, the lines added here after it, and the cashier is told under `title`.
  void reloadBill(int index, const QString& title);
  // The cart's bill was paid or cancelled on another till: the cart keeps its lines without it.
  void leaveClosedBill(int index, const QString& tabId);
  static std::vector<TabLine> lines(const std::vector<CartItem>& items, bool sent);
  static QString serviceMode(const PosSession& cart);

  PosServices services_;
  Clock clock_;
  PosRepository repository_;
  ItemPrompts* prompts_ = nullptr;

  std::vector<Product> allProducts_;
  QHash<QString, int> productIndex_;
  ProductSearch search_;
  std::vector<int> filtered_;
  QString searchQuery_;
  std::vector<ShopCategory> categories_;
  std::vector<ShopSubcategory> subcategories_;
  std::optional<QString> selectedCategoryId_;
  std::optional<QString> selectedSubcategoryId_;
  bool cartAccumulate_ = true;
  ReceiptSettings receiptSettings_;
  quint64 loads_ = 0;

  std::array<PosSession, cartCount> sessions_;
  std::array<bool, cartCount> locked_{};
  std::array<std::optional<Unsettled>, cartCount> unsettled_;
  QTimer settling_;
  int activeIndex_ = 0;
};

}  // namespace zivora::app
