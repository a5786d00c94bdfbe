// The receipt a till prints for one of its sales: the sale as stored, its customer and the till's
// receipt settings, ready for the printer.
#pragma once

#include <QFuture>
#include <QString>
#include <optional>
#include <vector>

#include "core/database/new_sale.h"
#include "core/database/shop_time_zone.h"
#include "core/database/stored_sale.h"
#include "core/printing/receipt_printer.h"
#include "modules/pos/controllers/cart_sale.h"
#include "modules/pos/controllers/receipt_settings.h"

namespace zivora::app {

class SaleReceipt {
 public:
  // The ticket's display code, its printed date and time are those its write gave back (`stored`): the moment it
  // stored, read in the zone whose day its number counted in.
  SaleReceipt(const CartSale& sale, const NewSale& written, const StoredSale& stored, const ReceiptSettings& settings);

  // Queued on the printing thread, from any thread; none when the till prints no receipt.
  std::optional<QFuture<printing::PrintResult>> start(printing::ReceiptPrinter& printer) const;
  // The same, its style read on the calling thread, which must be one that may wait for the
  // database: the printing thread then needs no turn on the database's connection.
  std::optional<QFuture<printing::PrintResult>> startStyledHere(printing::ReceiptPrinter& printer) const;

 private:
  std::optional<QFuture<printing::PrintResult>> start(printing::ReceiptPrinter& printer,
                                                      printing::ReceiptOptions options) const;

  ReceiptSettings settings_;
  printing::ReceiptOptions options_;
  Sale sale_;
  std::vector<SaleItem> items_;
  QString display_;
  ShopTimeZone shopZone_;
  std::optional<QString> customerName_;
  std::optional<QString> customerPhone_;
};

}  // namespace zivora::app
