// The one door to the till's printers: sale receipts, any receipt data, ready byte streams
// (kitchen and review tickets, Z reports), and the background run that every screen's print job
// goes through so that the screen never waits on a printer.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/database/shop_time_zone.h"
#include "core/printing/print_result.h"
#include "core/printing/raw_printer.h"
#include "core/printing/receipt_data.h"
#include "core/printing/receipt_options.h"

class QThreadPool;

namespace zivora {
class DatabaseService;
struct Sale;
struct SaleItem;
}  // namespace zivora

namespace zivora::printing {

class ReceiptPrinter {
 public:
  ReceiptPrinter(DatabaseService& database, RawPrinter& rawPrinter);
  ~ReceiptPrinter();

  // Every operation below blocks until the printer's queue has answered: screens call them
  // through printInBackground(). None throws; each failure is logged.

  // The receipt of one sale with the selected template (or `previewFields`), `copies` times, its
  // date read in the zone of the shop's day in force at the sale, which its display code reads too.
  // Logs "[RECEIPT] Error: " on a failure of its own.
  PrintResult printReceipt(const QString& printerName, const Sale& sale,
                           const std::vector<SaleItem>& items, const QString& reference,
                           const QString& ticketDisplay, const ShopTimeZone& shopZone, const QString& storeName,
                           const QString& storeAddress, const QString& storePhone,
                           const std::optional<QString>& customerName,
                           const std::optional<QString>& customerPhone,
                           const ReceiptOptions& options = {});

  // What printReceipt() reads from the shop's settings unless its options carry it: the store's QR
  // code, and the selected template unless `withTemplate` is false.
  ReceiptStyle readStyle(bool withTemplate = true) const;

  // `data` laid out with `fields` on paper `widthMm` wide (80 when absent), or else with the
  // selected template on its own paper, or else with the built-in one; encoded once and sent
  // `copies` times, stopping at the first copy not printed. A selected template that cannot be
  // read fails the print ("[RECEIPT] Error: "); it is never replaced by the built-in one. Zero
  // copies print nothing and succeed.
  PrintResult printData(const ReceiptData& data, const std::optional<QList<QJsonObject>>& fields,
                        const QString& printerName, std::optional<double> widthMm, int copies = 1);

  // The bytes as one raw job. Logs "[PRINT] Error: " on a failure of its own.
  PrintResult printRaw(const QString& printerName, const QByteArray& bytes);

  // The bytes as one raw job on the queue of that name; a job refused, not taken whole or not
  // answered is logged "[RECEIPT] raw print failed: " with the reason.
  PrintResult sendRaw(const QString& printerName, const QByteArray& bytes);

  // From the settings: none when `receipt_store_qr` is "false" (unless `ignoreSwitch`), or when
  // the shop has no platform token, company code or address.
  StoreQr storeQr(bool ignoreSwitch = false) const;

  // The template named by `selected_receipt_template_id`, else the first by name; absent when
  // there is none or they cannot be read.
  std::optional<zivora::ReceiptTemplate> selectedTemplate() const;

  // Runs `job` on the printing thread, after the jobs handed in before it, and hands its result
  // to `done` on the receiver's thread; `done` does not run once the receiver is gone. A job that
  // throws counts as failed.
  void printInBackground(QObject* receiver, std::function<PrintResult()> job,
                         std::function<void(const PrintResult&)> done);

  // Queues `job` on the printing thread as printInBackground() does, from any thread.
  QFuture<PrintResult> startPrinting(std::function<PrintResult()> job);

  // Hands what `printing` gives to `done` on the receiver's thread; not once the receiver is gone.
  static void whenPrinted(QObject* receiver, const QFuture<PrintResult>& printing,
                          std::function<void(const PrintResult&)> done);

  // "dd/MM/yyyy HH:mm" as the clocks of `zone` read `moment`.
  static QString fmtDate(const QDateTime& moment, const QTimeZone& zone);
  // Characters per receipt line: 48 on paper wider than 60 mm, else 32.
  static int charsPerLine(double widthMm);
  // "Especes" for "cash", "Carte" for "tpe" and "card", "Credit" for "debt", else as stored.
  static QString paymentLabel(const QString& paymentMethod);
  // The base address of the platform's `endpoint` (trailing slashes, "/api" and "/api/vN"
  // removed), "/company/", the code and "/store"; none when any of the three is empty.
  static std::optional<QString> storeAddress(const QString& endpoint, const QString& token,
                                             const QString& companyCode);

  // The built-in 20-field template, used when the shop has stored none and as the designer's
  // starting layout. Each caller gets its own copy; the maps carry no id.
  static QList<QJsonObject> defaultReceiptFields();

 private:
  // The bytes or, logged, why they could not be laid out.
  struct EncodedReceipt {
    QByteArray bytes;
    std::optional<PrintResult> failure;
  };
  static EncodedReceipt encode(const ReceiptData& data, const std::optional<QList<QJsonObject>>& fields,
                               const std::optional<zivora::ReceiptTemplate>& stored, std::optional<double> widthMm);
  // Sent `copies` times, stopping at the first copy not printed.
  PrintResult sendCopies(const QString& printerName, const EncodedReceipt& receipt, int copies);

  DatabaseService& database_;
  RawPrinter& rawPrinter_;
  // One thread: a till's print jobs run one after another.
  std::unique_ptr<QThreadPool> printing_;
};

}  // namespace zivora::printing
