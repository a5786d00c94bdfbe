// After the write refused a sale because another till changed what it relied on: the till reads that state again.
#include <QDebug>
#include <algorithm>
#include <map>

#include "core/database/database_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/pos_controller.h"

namespace zivora::app {

void PosController::refused(int index, SaleRefused::Reason reason) {
  switch (reason) {
    case SaleRefused::Reason::ClosedCashSession:
      // Without its session the till shows the register closed and offers to open it.
      services_.cashRegister.refresh();
      return;
    case SaleRefused::Reason::PointsSpent:
      rereadCustomer(index);
      return;
    case SaleRefused::Reason::AlreadyReturned:
      // The cashier takes the line out: the message names the goods.
      return;
    case SaleRefused::Reason::ClosingAhead:
      // Nothing of the cart changed: the message says how the sale goes through.
      return;
    case SaleRefused::Reason::ReturnValueChanged:
    case SaleRefused::Reason::DebtChanged:
      rereadReturns(index);
      return;
    case SaleRefused::Reason::PointsChanged:
      // The points of the customer of the goods taken back, and of the cart's own, when the same.
      rereadReturns(index);
      rereadCustomer(index);
      return;
  }
}

// The cart's customer with the points the database holds now, so that the next payment shows and
// spends those.
void PosController::rereadCustomer(int index) {
  const std::optional<Customer>& held = sessions_[size_t(index)].customer;
  if (!held) return;
  runInBackground(
      this, [&database = services_.database, id = held->id] { return database.getCustomer(id); },
      [this, index](const std::optional<Customer>& customer) {
        PosSession& cart = sessions_[size_t(index)];
        if (!customer || !cart.customer || cart.customer->id != customer->id || locked_[size_t(index)]) return;
        cart.customer = customer;
        edited(index);
      },
      [](const QString& failure) {
        qWarning().noquote() << QStringLiteral("[POS] Reading the customer's points again failed: ") +
                                    clippedText(failure);
      });
}

void PosController::rereadReturns(int index) {
  QStringList saleIds;
  for (const CartItem& item : sessions_[size_t(index)].items) {
    if (item.isReturn && item.originSaleId && !saleIds.contains(*item.originSaleId)) saleIds << *item.originSaleId;
  }
  if (saleIds.isEmpty()) return;
  runInBackground(
      this,
      [repository = repository_, saleIds] {
        std::map<QString, ReturnableGoods> read;
        for (const QString& id : saleIds) read.insert_or_assign(id, repository.returnableGoods(id));
        return read;
      },
      [this, index](const std::map<QString, ReturnableGoods>& read) {
        if (locked_[size_t(index)]) return;
        PosSession& cart = sessions_[size_t(index)];
        bool taken = false;
        for (const auto& [id, goods] : read) {
          const bool inCart = std::any_of(cart.items.begin(), cart.items.end(), [&id](const CartItem& item) {
            return item.isReturn && item.originSaleId == id;
          });
          if (!inCart) continue;
          cart.takenFrom.insert_or_assign(id, goods);
          taken = true;
        }
        if (taken) edited(index);
      },
      [](const QString& failure) {
        qWarning().noquote() << QStringLiteral("[POS] Reading the sales of the goods taken back again failed: ") +
                                    clippedText(failure);
      });
}

}  // namespace zivora::app
