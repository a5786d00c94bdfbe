// Everything DatabaseService::saveReturn stores for goods taken back at the till.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/return_item_data.h"
#include "core/database/stock_record.h"
#include "core/utils/ordered_json.h"

namespace zivora {

struct NewReturn {
  QString returnId{};
  qint64 ticketNumber = 0;  // the daily number; 0: the day's next, drawn by the write that stores it
  QString saleId{};  // the sale the goods came from
  std::vector<ReturnItemData> items{};
  std::vector<StockRecord> stockRecords{};
  double total = 0;
  // Of the total, what lowers the debt of the sale on credit the goods came from; the rest goes
  // back as money (ReturnableGoods).
  double debtDeducted = 0;
  // Of the loyalty points its goods earned their sale's customer, those the customer no longer
  // holds (spent since), as the till found them; and their value, kept back from the money the
  // goods give back (ReturnableGoods).
  qint64 pointsGone = 0;
  double pointsKeptBack = 0;
  std::optional<QString> userId{};
  std::optional<QString> userName{};
  JsonObject payload{};  // the "return" queue payload
};

}  // namespace zivora
