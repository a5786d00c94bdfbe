// The Z report of one cash session, line by line, with its printing.
#pragma once

#include <QDialog>

#include "modules/cash_register/controllers/z_report_controller.h"
#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora::app {

class ZReportDialog : public QDialog {
  Q_OBJECT

 public:
  ZReportDialog(const CashSummary& summary, DatabaseService& database, ZReportController::RawPrint printRaw,
                QWidget* parent = nullptr);

 private:
  void print();

  CashSummary summary_;
  ZReportController controller_;
};

}  // namespace zivora::app
