// Printing a Z report on this till's receipt printer.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora {

class DatabaseService;

namespace app {

class ZReportController : public QObject {
  Q_OBJECT

 public:
  enum class Outcome { NoPrinter, Printed, Failed };
  // Sends bytes as a raw job to the named printer; true when the job was accepted.
  using RawPrint = std::function<bool(const QString& printerName, const QByteArray& bytes)>;

  // Without `printRaw` nothing can be sent: every print reports Failed.
  ZReportController(DatabaseService& database, RawPrint printRaw, QObject* parent = nullptr);

  // Reads the till's "printer_name" (NoPrinter when empty) and the shop's "store_name", builds
  // the ticket and sends it, off the UI thread.
  void print(const CashSummary& summary, QObject* receiver, std::function<void(Outcome)> done);

 private:
  DatabaseService& database_;
  RawPrint printRaw_;
};

}  // namespace app
}  // namespace zivora
