/*
 * Gathers what a receipt needs from a written sale and sends it to the printer. The constructor
 * copies everything into the object, so printing no longer depends on the cart or the settings it
 * came from. Both public ways to start end in the private overload, which queues the print job and
 * returns its future.
 */
#include "modules/pos/controllers/sale_receipt.h"

namespace zivora::app {

namespace {

printing::ReceiptOptions optionsOf(const NewSale& written, const ReceiptSettings& settings) {
  printing::ReceiptOptions options;
  options.copies = settings.copies;
  options.pointsEarned = int(written.pointsEarned);
  options.tpeReference = written.tpeReference;
  return options;
}

}  // namespace

// The lines come from the sale as written, while the time, display code and zone come from
// `stored`, known only once the write has succeeded.
SaleReceipt::SaleReceipt(const CartSale& sale, const NewSale& written, const StoredSale& stored,
                         const ReceiptSettings& settings)
    : settings_(settings),
      options_(optionsOf(written, settings)),
      sale_(sale.receiptSale(written, stored.soldAt)),
      items_(CartSale::receiptItems(written)),
      display_(stored.displayCode()),
      shopZone_(stored.shopZone),
      customerName_(sale.customer() ? std::optional(sale.customer()->name) : std::nullopt),
      customerPhone_(sale.customer() ? std::optional(sale.customer()->phone) : std::nullopt) {}

std::optional<QFuture<printing::PrintResult>> SaleReceipt::start(printing::ReceiptPrinter& printer) const {
  return start(printer, options_);
}

std::optional<QFuture<printing::PrintResult>> SaleReceipt::startStyledHere(printing::ReceiptPrinter& printer) const {
  // Checked here as well as in `start`, so that a till without a printer does not read the style
  // for nothing.
  if (settings_.printerName.isEmpty()) return std::nullopt;
  // The style goes into a copy, leaving `options_` as built for any later print.
  printing::ReceiptOptions styled = options_;
  styled.style = printer.readStyle();
  return start(printer, std::move(styled));
}

std::optional<QFuture<printing::PrintResult>> SaleReceipt::start(printing::ReceiptPrinter& printer,
                                                                 printing::ReceiptOptions options) const {
  if (settings_.printerName.isEmpty()) return std::nullopt;
  // The job holds its own copy of the receipt, which may be gone before printing begins; the
  // printer is held by reference and must outlive the job.
  return printer.startPrinting([&printer, receipt = *this, options = std::move(options)] {
    return printer.printReceipt(receipt.settings_.printerName, receipt.sale_, receipt.items_, receipt.sale_.reference,
                                receipt.display_, receipt.shopZone_, receipt.settings_.storeName, receipt.settings_.storeAddress,
                                receipt.settings_.storePhone, receipt.customerName_, receipt.customerPhone_, options);
  });
}

}  // namespace zivora::app
