// The cells, actions and confirmations the customer and supplier debt pages draw alike: amounts, status chips, the total due, the row actions.
#pragma once

#include <QColor>
#include <QVariant>
#include <functional>
#include <vector>

#include "modules/customers/controllers/debt_figures.h"
#include "widgets/row_actions_delegate.h"

class QLabel;
class QWidget;

namespace zivora {
class FunctionTableModel;
class ListPageFrame;
}

namespace zivora::app {

class DebtBook;

class DebtCells {
 public:
  // Green for "Payée", red for "Impayée", orange for "Partiel".
  static QColor stateColour(DebtFigures::State state);
  // The columns "Montant" (0), "Payé" (1), "Reste" (2) and "Statut" (3) of a debt, for `role`.
  static QVariant money(int column, bool isPaid, double amount, double paidAmount, int role);
  // Adds to the frame's tools the light red badge of "Total dû : ", which it returns, and the chip
  // "Inclure payées" that lists the book's paid debts too.
  static QLabel* addDebtTools(ListPageFrame& frame, DebtBook& book);
  // Draws the frame's "Statut" column `column` as small chips, white text on the state's colour, as wide as their text.
  static void drawStatusAsChips(ListPageFrame& frame, int column);
  // "Confirmer" with `text`, "Annuler" and "Supprimer": true for "Supprimer" only.
  static bool confirmDelete(const QString& text, QWidget* parent);
  // The frame's column `column` of row `actions`: the action `pay` is offered for a debt that
  // `isPaid(row)` says is unpaid, `remove` to who manages debts, the others always; a tap goes to
  // `triggered`.
  static void addRowActions(ListPageFrame& frame, int column, std::vector<RowActionsDelegate::Action> actions, int pay,
                            int remove, DebtBook& book, std::function<bool(int row)> isPaid,
                            std::function<void(int row, int action)> triggered, QWidget* page);
  // The page follows the book: a change redraws it through `render`, a failure shows unless a
  // dialog is open. Then it is drawn and the book loaded.
  static void follow(DebtBook& book, QWidget* page, std::function<void()> render);
  // Redraws the list, the total due and the frame's loading or empty state.
  static void render(FunctionTableModel& model, ListPageFrame& frame, QLabel& total, const DebtBook& book, double totalDue,
                     bool empty);
};

}  // namespace zivora::app
