/*
 * Shows the controller's debts in a table and turns the row buttons into dialogs. The model keeps
 * no copy of the debts: its callbacks read the controller's list at each request, and render
 * brings the table, the empty state and the total up to date when the controller reports a change.
 * The edit and payment dialogs work from a copy of the debt taken before they open, because exec()
 * runs the event loop and the list can be replaced behind them. The controller does the writing;
 * the page only passes it what was typed or chosen.
 */
#include "modules/suppliers/views/supplier_debts_page.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/day_start.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/views/debt_cells.h"
#include "modules/customers/views/new_debt_dialog.h"
#include "modules/customers/views/payment_dialog.h"
#include "modules/suppliers/controllers/supplier_debts_controller.h"
#include "modules/suppliers/views/supplier_debt_details_dialog.h"
#include "widgets/amount_field.h"
#include "widgets/dialog_buttons.h"
#include "widgets/french_calendar.h"
#include "widgets/function_table_model.h"
#include "widgets/list_page_frame.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Same order as the model's headers. The default case of the model also counts on it: it passes
// column - Amount, so Amount gives 0, Paid 1, Left 2 and Status 4. Due would be 3 but has its own
// case.
enum Column { Supplier_, Phone, Amount, Paid, Left, Due, Status, Actions };
// Same order as the buttons given to addRowActions, whose handler compares the number it receives
// with these values.
enum Action { Details, Edit, Pay, Delete };

}  // namespace

SupplierDebtsPage::SupplierDebtsPage(SupplierDebtsController& controller, AskRegisterOpening askOpening, QWidget* parent)
    : QWidget(parent), controller_(controller), askOpening_(std::move(askOpening)) {
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Fournisseur"), QStringLiteral("Téléphone"), QStringLiteral("Montant"), QStringLiteral("Payé"),
       QStringLiteral("Reste"), QStringLiteral("Échéance"), QStringLiteral("Statut"), QStringLiteral("Actions")},
      [this] { return int(controller_.debts().size()); },
      [this](int row, int column, int role) -> QVariant {
        const SupplierDebt& debt = controller_.debts().at(size_t(row));
        switch (column) {
          case Supplier_:
            // An invalid QVariant for the other roles leaves the view to its defaults.
            return role == Qt::DisplayRole ? QVariant(debt.supplierName) : QVariant();
          case Phone:
            return role == Qt::DisplayRole ? QVariant(leftToRight(debt.supplierPhone.value_or(QStringLiteral("-")))) : QVariant();
          case Due:
            return role == Qt::DisplayRole ? QVariant(debt.dueDate.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
          case Actions:
            return {};
          default:
            // Unlike the text columns, these pass the role on, so that DebtCells::money answers
            // for more than the text.
            return DebtCells::money(column - Amount, debt.isPaid, debt.amount, debt.paidAmount, role);
        }
      });
  // The frame gets a bare pointer to the model, so the model is made first and stays owned by the
  // page.
  frame_ = new ListPageFrame(QStringLiteral("receipt"), QStringLiteral("Dettes fournisseurs"),
                             QStringLiteral("Aucune dette fournisseur"), model_.get(), this);
  total_ = DebtCells::addDebtTools(*frame_, controller_);
  DebtCells::drawStatusAsChips(*frame_, Status);
  QPushButton* add = frame_->addButton();
  DebtCells::addRowActions(
      *frame_, Actions,
      {{QStringLiteral("visibility"), QStringLiteral("Voir détails"), AppColors::info},
       {QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText},
       {QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Enregistrer un paiement"), AppColors::success},
       {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
      Pay, Delete, controller_, [this](int row) { return controller_.debts().at(size_t(row)).isPaid; },
      [this](int row, int action) {
        if (action == Details) showSupplierDetails(row);
        if (action == Edit) showEditDialog(row);
        if (action == Pay) showPaymentDialog(row);
        if (action == Delete) remove(row);
      },
      this);
  connect(add, &QPushButton::clicked, this, &SupplierDebtsPage::showAddDialog);
  // Comes last because render dereferences the model, the frame and the total, which must all be
  // set before the first call.
  DebtCells::follow(controller_, this, [this] { render(); });
}

void SupplierDebtsPage::render() {
  DebtCells::render(*model_, *frame_, *total_, controller_, controller_.totalDue(), controller_.debts().empty());
}

void SupplierDebtsPage::showSupplierDetails(int row) {
  const SupplierDebt debt = controller_.debts().at(size_t(row));
  controller_.payments(debt.id, this, [this, debt, row](std::vector<DebtPayment> payments) {
    SupplierDebtDetailsDialog dialog(debt, payments, this);
    if (dialog.exec() == QDialog::Accepted) showEditDialog(row);
  });
}

void SupplierDebtsPage::showEditDialog(int row) {
  const SupplierDebt debt = controller_.debts().at(size_t(row));
  // On the stack, with the fields as its children, so everything goes when the method returns. The
  // click handler can capture locals by reference because exec() does not return before the dialog
  // is closed.
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("Modifier la dette"));
  dialog.setFixedWidth(420);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(dialogTitle(QStringLiteral("Modifier la dette"), &dialog));
  auto* amount = new AmountField(DebtFigures::editText(debt.amount), &dialog);
  // Changing the amount is for who manages debts; the description and due date are for all.
  amount->setEnabled(controller_.canManage());
  auto* amountLabel = new QLabel(QStringLiteral("Montant (DA) *"), &dialog);
  amountLabel->setBuddy(amount);
  layout->addWidget(amountLabel);
  layout->addWidget(amount);
  const QDate today = controller_.now().date();
  // The range is counted from the controller's clock, from 365 days back to 1825 days ahead, which
  // is five times 365.
  QDateEdit* due = dayField(debt.dueDate.date(), today.addDays(-365), today.addDays(1825), &dialog);
  auto* dueLabel = new QLabel(QStringLiteral("Échéance"), &dialog);
  dueLabel->setBuddy(due);
  layout->addWidget(dueLabel);
  layout->addWidget(due);
  auto* description = new QLineEdit(debt.description.value_or(QString()), &dialog);
  auto* descriptionLabel = new QLabel(QStringLiteral("Description"), &dialog);
  descriptionLabel->setBuddy(description);
  layout->addWidget(descriptionLabel);
  layout->addWidget(description);
  const DialogButtons buttons =
      dialogButtons(&dialog, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  connect(buttons.confirm, &QPushButton::clicked, &dialog, [&] {
    // An untouched date keeps the stored moment; a picked one is the start of its day.
    const QDateTime dueDate = due->date() == debt.dueDate.date() ? debt.dueDate : firstMomentOf(due->date());
    // The texts go to the controller as typed. The dialog closes only when edit returns true;
    // otherwise it stays open with its contents, to be corrected or cancelled.
    if (controller_.edit(debt, amount->text(), description->text(), dueDate)) dialog.accept();
  });
  dialog.exec();
}

void SupplierDebtsPage::showPaymentDialog(int row) {
  const SupplierDebt debt = controller_.debts().at(size_t(row));
  // The dialog gets the four values it needs from the copied debt, and askOpening_ for a payment
  // that is refused.
  PaymentDialog dialog(controller_, QStringLiteral("Paiement dette fournisseur"), QStringLiteral("Fournisseur : "),
                       {debt.id, debt.supplierName, debt.amount, debt.paidAmount}, askOpening_, this);
  dialog.exec();
}

void SupplierDebtsPage::showAddDialog() {
  // The texts and the number of due days are what set this dialog up for suppliers; the current
  // moment comes from the controller's clock.
  NewDebtDialog dialog(controller_,
                       {QStringLiteral("Nouvelle dette fournisseur"), QStringLiteral("Rechercher un fournisseur"),
                        QStringLiteral("Aucun fournisseur trouvé"), QStringLiteral("Créer un nouveau fournisseur"),
                        QStringLiteral("Créer un fournisseur"), DebtFigures::kSupplierDueDays},
                       controller_.now(), this);
  dialog.exec();
}

void SupplierDebtsPage::remove(int row) {
  // The id is taken before the question is asked. The list can change while the question is open,
  // and the row number could then mean another debt.
  const QString id = controller_.debts().at(size_t(row)).id;
  if (DebtCells::confirmDelete(QStringLiteral("Supprimer cette dette fournisseur ?"), this)) controller_.remove(id);
}

// Defined here, where FunctionTableModel is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
SupplierDebtsPage::~SupplierDebtsPage() = default;

}  // namespace zivora::app
