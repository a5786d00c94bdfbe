// The cells and confirmations the customer and supplier debt pages draw alike: amounts, status chips, the total due.
#pragma once

#include <QVariant>

class QLabel;
class QWidget;

namespace zivora::app {

class DebtBook;
class ListPageFrame;

class DebtCells {
 public:
  // The columns "Montant" (0), "Payé" (1), "Reste" (2) and "Statut" (3) of a debt, for `role`.
  static QVariant money(int column, bool isPaid, double amount, double paidAmount, int role);
  // Adds to the frame's tools the light red badge of "Total dû : ", which it returns, and the chip
  // "Inclure payées" that lists the book's paid debts too.
  static QLabel* addDebtTools(ListPageFrame& frame, DebtBook& book);
  // A phone number kept left to right on a right-to-left screen, its groups in their order.
  static QString phone(const QString& number);
  // "Confirmer" with `text`, "Annuler" and "Supprimer": true for "Supprimer" only.
  static bool confirmDelete(const QString& text, QWidget* parent);
};

}  // namespace zivora::app
