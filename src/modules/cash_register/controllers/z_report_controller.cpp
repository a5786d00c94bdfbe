/*
 * Prints a session's report in the background and gives the caller one outcome: no printer set,
 * printed or failed. An error thrown on the way is logged and reaches the same callback as a
 * failure.
 */
#include "modules/cash_register/controllers/z_report_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/cash_register/controllers/z_report.h"

namespace zivora::app {

ZReportController::ZReportController(DatabaseService& database, RawPrint printRaw, QObject* parent)
    : QObject(parent), database_(database), printRaw_(std::move(printRaw)) {}

void ZReportController::print(const CashSummary& summary, QObject* receiver, std::function<void(Outcome)> done) {
  // The lines are built before the job starts and printRaw_ is copied, so the job needs neither
  // the summary nor this controller. The database is held by reference and must outlive the job.
  runInBackground(
      receiver,
      [&database = database_, printRaw = printRaw_, lines = ZReport::lines(summary)] {
        const QString printer = database.getSetting(QStringLiteral("printer_name")).value_or(QString());
        if (printer.isEmpty()) return Outcome::NoPrinter;
        const QByteArray ticket = ZReport::ticket(database.getSetting(QStringLiteral("store_name")).value_or(QString()), lines);
        // Tested because calling an empty std::function would throw.
        if (!printRaw) {
          qWarning().noquote() << "[PRINT] Error: no raw printing on this till";
          return Outcome::Failed;
        }
        return printRaw(printer, ticket) ? Outcome::Printed : Outcome::Failed;
      },
      done,
      [done](const QString& failure) {
        qWarning().noquote() << "[PRINT] Error: " + clippedText(failure);
        done(Outcome::Failed);
      });
}

}  // namespace zivora::app
