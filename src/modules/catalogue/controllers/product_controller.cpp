/*
 * Reads label templates and prints product labels in background jobs, then answers through the
 * caller's `done` callback. Failures are turned into error banners here, so callers only receive
 * an empty list or false. The controller holds references to its services, which must outlive it
 * and the jobs it starts.
 */
#include "modules/catalogue/controllers/product_controller.h"

#include <memory>

#include "core/database/database_service.h"
#include "core/printing/label_printer.h"
#include "core/printing/receipt_printer.h"
#include "core/utils/run_in_background.h"
#include "modules/settings/controllers/settings_controller.h"
#include "widgets/snackbars.h"

namespace zivora::app {

ProductController::ProductController(DatabaseService& database, SettingsController& settings,
                                     printing::ReceiptPrinter& printing, printing::LabelPrinter& labels, QObject* parent)
    : QObject(parent), database_(database), settings_(settings), printing_(printing), labels_(labels) {}

// A failed read shows the banner first and then calls `done` with an empty list, so the caller
// goes on as it would for a shop with no templates.
void ProductController::getTemplates(QObject* receiver, std::function<void(const std::vector<LabelTemplate>&)> done) {
  runInBackground(
      receiver, [&database = database_] { return database.getLabelTemplates(); }, done,
      [done](const BackgroundFailure& failure) {
        showError(kErrorTitle, failure.screenText(QStringLiteral("[PRODUCTS] Reading the label templates failed")));
        done({});
      });
}

void ProductController::printLabel(const Product& product, const LabelTemplate& labelTemplate, int copies,
                                   QObject* receiver, std::function<void(bool)> done) {
  const QString printerName = settings_.values().labelPrinterName;
  // Without a configured printer no job is started and `done(false)` runs before printLabel
  // returns, so callers must be ready for an immediate answer.
  if (printerName.isEmpty()) {
    showError(kErrorTitle, kNoLabelPrinter);
    done(false);
    return;
  }
  // The job and the completion callback are separate lambdas, so they share this flag through a
  // pointer that both keep alive. The job writes it, and the callback reads it once the result is
  // there.
  auto missing = std::make_shared<bool>(false);
  printing_.printInBackground(
      receiver,
      [&labels = labels_, printerName, product, labelTemplate, copies, missing] {
        // The system's printers are listed inside the job, and the name must match exactly,
        // including upper and lower case.
        if (!labels.detectPrinters().contains(printerName)) {
          *missing = true;
          return printing::PrintResult::failed(kLabelPrinterMissing);
        }
        return labels.printLabel(printerName, product, copies, labelTemplate);
      },
      [missing, printerName, done](const printing::PrintResult& result) {
        // The flag is tested before the result, because a missing printer also yields a failed
        // result and would otherwise show the general message instead of this one.
        if (*missing) {
          showError(kErrorTitle, kLabelPrinterMissing);
        } else if (!result) {
          showError(kErrorTitle, result.message(printerName));
        }
        done(bool(result));
      });
}

}  // namespace zivora::app
