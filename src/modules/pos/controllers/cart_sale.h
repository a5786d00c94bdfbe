// A cart about to be sold, turned into what its write stores: the sale with its lines, menu choices and queue payload, the goods the cart takes back, the debt of a sale on credit, and the records its receipt prints.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/new_return.h"
#include "core/database/new_sale.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "modules/pos/controllers/payment_figures.h"
#include "modules/pos/controllers/pos_session.h"

namespace zivora::app {

// Made on the UI thread from the cart as it stands, with every id already drawn (the sale's is the
// cart's own when an earlier attempt drew it); the daily ticket numbers are left at 0, for the write
// that stores them to draw.
class CartSale {
 public:
  struct Payment {
    // "cash", "tpe" or "debt".
    QString method;
    std::optional<QString> tpeReference;
    double amountReceived = 0;
  };
  // The signed-in user; none when nobody is.
  struct Seller {
    std::optional<QString> id;
    std::optional<QString> name;
  };

  // `restaurant`: the module is on, so the sale keeps the cart's bill, service, table and pager.
  CartSale(const PosSession& cart, const PaymentFigures& figures, Payment payment, Seller seller, bool restaurant,
           const QDateTime& now);

  const QString& saleId() const { return saleId_; }
  const PaymentFigures& figures() const { return figures_; }
  const std::optional<Customer>& customer() const { return customer_; }
  bool takesGoodsBack() const { return !takenBack_.empty(); }
  // The products whose stock the sale moves: its lines' and its menu choices'.
  QStringList productIds() const;

  // The sale; one on credit carries its debt, due 30 days from now (the write dates it and
  // describes it by the ticket it stores).
  NewSale sale() const;
  // The goods taken back, as one return for each sale they came from (in the order of that sale's
  // first line in the cart), so that each counts against its own sale. Empty when the cart takes
  // nothing back.
  std::vector<NewReturn> saleReturns() const;
  // The stored sale as its receipt prints it, sold at the moment its write stored, and its lines.
  Sale receiptSale(const NewSale& sale, const QDateTime& soldAt) const;
  static std::vector<SaleItem> receiptItems(const NewSale& sale);

  // Every line, those taken back included (negative), in cart order.
  static std::vector<SaleItemData> saleItems(const std::vector<CartItem>& items);
  // The combo choices of the lines sold, each times its line's quantity.
  static std::vector<MenuChoice> menuChoices(const std::vector<CartItem>& items);

 private:
  // The lines taking goods back from one sale, with the id of their return and what they take
  // off that sale's debt (centimes).
  struct TakenBack {
    QString returnId;
    QString saleId;
    std::vector<CartItem> lines;
    qint64 debtPart = 0;
  };

  NewReturn saleReturn(const TakenBack& group) const;

  QString saleId_;
  QString reference_;
  QString debtId_;
  PaymentFigures figures_;
  Payment payment_;
  Seller seller_;
  QDateTime now_;
  std::optional<Customer> customer_;
  std::vector<SaleItemData> items_;
  std::vector<MenuChoice> menuChoices_;
  // By the sale they came from, in cart order.
  std::vector<TakenBack> takenBack_;
  std::optional<QString> tabId_;
  QStringList tabLines_;
  std::optional<QString> consumptionType_;
  std::optional<QString> tableName_;
  std::optional<QString> pagerNumber_;
};

}  // namespace zivora::app
