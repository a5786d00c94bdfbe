/*
 * Shows the customer debts as a table and turns clicks on it into dialogs and controller calls.
 * The table model holds no rows of its own: it asks the controller for the row count and for each
 * cell, so a row number is an index into controller_.debts(). Changes in the controller come back
 * through render(). Because a reload can replace that list, the handlers that open a dialog first
 * copy what they need from the row.
 */
#include "modules/customers/views/customer_debts_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/customer_debts_controller.h"
#include "modules/customers/views/debt_cells.h"
#include "modules/customers/views/new_debt_dialog.h"
#include "modules/customers/views/payment_dialog.h"
#include "modules/customers/views/payment_history_dialog.h"
#include "widgets/day_picker.h"
#include "widgets/app_icon.h"
#include "widgets/function_table_model.h"
#include "widgets/list_page_frame.h"
#include "widgets/trailing_icon_delegate.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// The order must match the header texts given to the model, and Amount, Paid and Left must stay
// adjacent because cell() passes their distance from Amount to DebtCells::money().
enum Column { Client, Phone, Reference, Amount, Paid, Left, Due, Status, Actions };
// Same order as the icons given to addRowActions(): the first is Pay, the last Delete.
enum Action { Pay, History, Delete };

}  // namespace

CustomerDebtsPage::CustomerDebtsPage(CustomerDebtsController& controller, AskRegisterOpening askOpening, QWidget* parent)
    : QWidget(parent), controller_(controller), askOpening_(std::move(askOpening)) {
  // Both functions read the controller at each call, so the model needs no copy of the debts to
  // keep in step.
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Client"), QStringLiteral("Téléphone"), QStringLiteral("Réf. Commande"), QStringLiteral("Montant"),
       QStringLiteral("Payé"), QStringLiteral("Reste"), QStringLiteral("Échéance"), QStringLiteral("Statut"),
       QStringLiteral("Actions")},
      [this] { return int(controller_.debts().size()); },
      [this](int row, int column, int role) { return cell(row, column, role); });
  frame_ = new ListPageFrame(QStringLiteral("people"), QStringLiteral("Dettes clients"),
                             QStringLiteral("Aucune dette client"), model_.get(), this);
  total_ = DebtCells::addDebtTools(*frame_, controller_);
  DebtCells::drawStatusAsChips(*frame_, Status);
  QPushButton* add = frame_->addButton();

  // The predicate tells for a row whether its debt is already paid; the handler after it receives
  // the row and the action clicked.
  DebtCells::addRowActions(
      *frame_, Actions,
      {{QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Enregistrer un paiement"), AppColors::success},
       {QStringLiteral("history"), QStringLiteral("Historique"), AppColors::info},
       {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
      Pay, Delete, controller_, [this](int row) { return controller_.debts().at(size_t(row)).isPaid; },
      [this](int row, int action) {
        if (action == Pay) showPaymentDialog(row);
        if (action == History) showHistoryDialog(row);
        if (action == Delete) remove(row);
      },
      this);
  connect(frame_->table(), &QTableView::clicked, this, &CustomerDebtsPage::cellClicked);
  connect(add, &QPushButton::clicked, this, &CustomerDebtsPage::showAddDialog);
  // Comes last, since render() uses model_, frame_ and total_, which must all be set by then.
  DebtCells::follow(controller_, this, [this] { render(); });
}

void CustomerDebtsPage::render() {
  DebtCells::render(*model_, *frame_, *total_, controller_, controller_.totalDue(), controller_.debts().empty());
}

// Answers one role of one cell; an empty QVariant leaves the view its default. The row must be
// below the size of debts(), as at() throws beyond it.
QVariant CustomerDebtsPage::cell(int row, int column, int role) const {
  const CustomerDebt& debt = controller_.debts().at(size_t(row));
  // A missing reference and an empty one become the same empty string, so both show the muted dash
  // without copy icon or tooltip.
  const QString reference = debt.saleReference.value_or(QString());
  switch (column) {
    case Client:
      return role == Qt::DisplayRole ? QVariant(debt.customerName) : QVariant();
    case Phone:
      return role == Qt::DisplayRole ? QVariant(leftToRight(debt.customerPhone.value_or(QStringLiteral("-")))) : QVariant();
    case Reference:
      if (reference.isEmpty()) {
        if (role == Qt::DisplayRole) return QStringLiteral("-");
        if (role == Qt::ForegroundRole) return AppColors::mutedText;
        return {};
      }
      if (role == Qt::DisplayRole) return reference;
      if (role == Qt::FontRole) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
      if (role == Qt::ToolTipRole) return QStringLiteral("Copier la référence");
      if (role == TrailingIconDelegate::TrailingIconRole) return AppIcon::icon(QStringLiteral("content_copy"), AppColors::secondaryText, 16);
      return {};
    case Due:
      if (role == Qt::DisplayRole) return debt.dueDate.toString(QStringLiteral("dd/MM/yyyy"));
      if (role == Qt::ToolTipRole) return QStringLiteral("Modifier l'échéance");
      if (role == TrailingIconDelegate::TrailingIconRole) return AppIcon::icon(QStringLiteral("edit_calendar"), AppColors::primary, 16);
      return {};
    case Actions:
      return {};
    default:
      // Amount, Paid, Left and Status arrive here as 0, 1, 2 and 4; 3 would be Due, which has its
      // own case above.
      return DebtCells::money(column - Amount, debt.isPaid, debt.amount, debt.paidAmount, role);
  }
}

void CustomerDebtsPage::cellClicked(const QModelIndex& index) {
  const CustomerDebt& debt = controller_.debts().at(size_t(index.row()));
  // Tests the stored reference rather than the cell's text, so clicking the "-" of a debt without
  // one copies nothing.
  if (index.column() == Reference && debt.saleReference && !debt.saleReference->isEmpty()) {
    QApplication::clipboard()->setText(*debt.saleReference);
    showSuccess(QStringLiteral("Référence copiée"), QString(), 1);
  }
  if (index.column() == Due) showEditDueDateDialog(index.row());
}

void CustomerDebtsPage::showPaymentDialog(int row) {
  // A copy, not a reference: exec() runs its own event loop, in which a reload may replace the
  // list and leave a reference dangling.
  const CustomerDebt debt = controller_.debts().at(size_t(row));
  PaymentDialog dialog(controller_, QStringLiteral("Paiement dette client"), QStringLiteral("Client : "),
                       {debt.id, debt.customerName, debt.amount, debt.paidAmount}, askOpening_, this);
  dialog.exec();
}

void CustomerDebtsPage::showHistoryDialog(int row) {
  const CustomerDebt debt = controller_.debts().at(size_t(row));
  // The answer comes through a callback, by which time the row number may point to another debt;
  // the captured copy keeps the id, name and amounts of the row clicked.
  controller_.payments(debt.id, this, [this, debt](std::vector<DebtPayment> payments) {
    if (payments.empty()) {
      showInfo(QStringLiteral("Info"), QStringLiteral("Aucun paiement enregistré pour cette dette"));
      return;
    }
    // The payments just read only decide whether the dialog opens. It is given the debt's id, not
    // those rows.
    PaymentHistoryDialog dialog(controller_, debt.id, debt.customerName,
                                QStringLiteral("Dette: %1 | Payé: %2")
                                    .arg(formatDinars(debt.amount), formatDinars(debt.paidAmount)),
                                this);
    dialog.exec();
  });
}

void CustomerDebtsPage::showEditDueDateDialog(int row) {
  const CustomerDebt debt = controller_.debts().at(size_t(row));
  const QDate today = controller_.now().date();
  // The range runs from a year back to five years ahead, and always holds the stored date.
  const std::optional<QDate> day =
      pickDay(QStringLiteral("Échéance"), std::min(today.addDays(-365), debt.dueDate.date()),
              std::max(today.addDays(1825), debt.dueDate.date()), debt.dueDate.date(), this);
  // No day picked means no change. The controller gets the debt as it was when the picker opened,
  // even if the list was reloaded meanwhile.
  if (day) controller_.changeDueDate(debt, *day);
}

// Hands the shared new-debt dialog its customer wording, the 15-day term and the moment of
// opening, from which the first due date is counted.
void CustomerDebtsPage::showAddDialog() {
  NewDebtDialog dialog(controller_,
                       {QStringLiteral("Nouvelle dette client"), QStringLiteral("Rechercher un client par téléphone"),
                        QStringLiteral("Aucun client trouvé"), QStringLiteral("Créer un nouveau client"),
                        QStringLiteral("Créer un client"), DebtFigures::kCustomerDueDays},
                       controller_.now(), this);
  dialog.exec();
}

void CustomerDebtsPage::remove(int row) {
  // The id is copied before the question is asked, so the debt deleted is the one clicked even if
  // the rows move while the message is open.
  const QString id = controller_.debts().at(size_t(row)).id;
  if (DebtCells::confirmDelete(QStringLiteral("Supprimer cette dette client ?"), this)) controller_.remove(id);
}

// Defaulted here, where FunctionTableModel is a complete type, as the unique_ptr in model_ needs
// to delete it.
CustomerDebtsPage::~CustomerDebtsPage() = default;

}  // namespace zivora::app
