// Everything DatabaseService::saveSale stores for one sale, in the order the till gives it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/menu_choice.h"
#include "core/database/sale_item_data.h"
#include "core/database/schema/tables/customer_debts_table.h"
#include "core/utils/ordered_json.h"

namespace zivora {

struct NewSale {
  QString saleId{};
  qint64 ticketNumber = 0;  // the daily number; 0: the day's next, drawn by the write that stores it
  QString paymentMethod{};  // "cash", "tpe" or "debt"
  std::vector<SaleItemData> items{};
  std::optional<QString> tabId{};  // the restaurant table's open bill, closed by the sale
  QStringList tabLines{};           // that bill's version as the till loaded it (TabVersion)
  double total = 0;
  double discount = 0;
  double change = 0;
  double amountReceived = 0;
  std::vector<MenuChoice> menuChoices{};
  std::optional<QString> consumptionType{};
  std::optional<QString> customerId{};
  std::optional<QString> tableName{};
  std::optional<QString> pagerNumber{};
  std::optional<QString> userId{};
  std::optional<QString> userName{};
  QString reference{};
  JsonObject payload{};  // the "sale" queue payload
  std::optional<QString> tpeReference{};
  std::optional<CustomerDebtsCompanion> debt{};  // a sale on credit's new debt
  double discountFromPoints = 0;
  qint64 pointsEarned = 0;
  qint64 pointsRedeemed = 0;
};

}  // namespace zivora
