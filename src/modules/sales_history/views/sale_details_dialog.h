// The details of one sale: its figures, customer, seller and lines, with its reprint.
#pragma once

#include <QDialog>

#include "modules/sales_history/controllers/sales_controller.h"

namespace zivora::app {

class SaleDetailsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SaleDetailsDialog(const SalesController::Details& details, QWidget* parent = nullptr);

 signals:
  // "Imprimer ticket" was pressed; the dialog stays open.
  void reprint();
};

}  // namespace zivora::app
