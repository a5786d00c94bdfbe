// The details of one supplier debt: the supplier on a coloured band, four figures, the description and the payments.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/schema/tables/debt_payments_table.h"
#include "core/database/schema/tables/supplier_debts_table.h"

class QFrame;

namespace zivora::app {

// Shows the debt and payments it was given and is not refreshed while open. Accepted when "Modifier" is pressed, so
// that the page opens the edit of the same debt; rejected when closed.
class SupplierDebtDetailsDialog : public QDialog {
  Q_OBJECT

 public:
  SupplierDebtDetailsDialog(const SupplierDebt& debt, const std::vector<DebtPayment>& payments, QWidget* parent);

  // One figure: its icon on a tile tinted with its colour, a small grey label and the value in bold in that colour.
  static QWidget* statBlock(const QString& label, const QString& value, const QString& icon, const QColor& colour,
                            QWidget* parent);
  // The thin vertical line between two figures.
  static QFrame* statBlockDivider(QWidget* parent);
};

}  // namespace zivora::app
