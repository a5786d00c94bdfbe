/*
 * Shows the customer list and opens the dialogs that work on it. The controller owns the rows and
 * the search text: typing goes to it, and its `changed` signal comes back to `render`, which sets
 * the state of the frame. A click on a row action leads to the details, the edit dialog or the
 * removal, and a notice from the debt service makes the controller load again.
 */
#include "modules/customers/views/customers_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/services/debt_refresh_service.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/customers/views/customer_details_dialog.h"
#include "modules/customers/views/customer_form_dialog.h"
#include "modules/customers/views/debt_cells.h"
#include "widgets/chip_delegate.h"
#include "widgets/list_page_frame.h"
#include "widgets/page_failures.h"
#include "widgets/row_actions_delegate.h"

namespace zivora::app {

namespace {

// The values are positions in the action list given to `RowActionsDelegate` in the constructor.
// Keep both in the same order, or a click runs the wrong action.
enum Action { Details, Edit, Delete };

}  // namespace

CustomersPage::CustomersPage(CustomersController& controller, DebtRefreshService& debtRefresh, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  frame_ = new ListPageFrame(QStringLiteral("people"), QStringLiteral("Clients"), QStringLiteral("Aucun client"),
                             controller_.model(), this);
  QLineEdit* search = frame_->addSearch();
  // Restores the search the controller still holds. This comes before `textChanged` is connected,
  // so filling the field does not set off a new search.
  search->setText(controller_.searchText());
  QPushButton* add = frame_->addButton();

  auto* actions = new RowActionsDelegate({{QStringLiteral("visibility"), QStringLiteral("Voir détails"), AppColors::info},
                                          {QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText},
                                          {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
                                         [](int, int) { return true; }, this);
  frame_->table()->setItemDelegateForColumn(CustomerTableModel::Actions, actions);
  // The type and an open debt are small chips on a tint of their colour, as wide as their text; a customer who owes
  // nothing shows "0 DA" in green.
  auto* chips = new ChipDelegate(
      [this](const QModelIndex& index) {
        const CustomerLine* line = controller_.line(index.row());
        // An empty chip is returned for a row that has no line, and in the debts column for a
        // customer who owes nothing. With a remaining debt of 0, the type column of that same row
        // still gets its chip.
        if (!line || (index.column() == CustomerTableModel::Debts && line->remainingDebt <= 0)) return ChipDelegate::Chip{};
        return ChipDelegate::Chip{.text = index.data().toString(), .colour = index.data(Qt::ForegroundRole).value<QColor>()};
      },
      QString(), this);
  frame_->table()->setItemDelegateForColumn(CustomerTableModel::Type, chips);
  frame_->table()->setItemDelegateForColumn(CustomerTableModel::Debts, chips);
  connect(actions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    if (action == Details) showCustomerDetails(row);
    if (action == Edit) showEditDialog(row);
    if (action == Delete) remove(row);
  });
  connect(search, &QLineEdit::textChanged, &controller_, &CustomersController::setSearchText);
  connect(add, &QPushButton::clicked, this, &CustomersPage::showAddDialog);
  connect(&controller_, &CustomersController::changed, this, &CustomersPage::render);
  sayFailuresOf(controller_, this, true);
  connect(&debtRefresh, &DebtRefreshService::changed, &controller_, &CustomersController::load);
  // Drawn once before loading, so the page has a defined state from the start; later changes
  // arrive through `changed`.
  render();
  controller_.load();
}

// Loading is shown only while there are no rows, so a reload keeps the current list on screen
// instead of blanking it.
void CustomersPage::render() {
  frame_->showState(controller_.isLoading() && controller_.isEmpty(), controller_.isEmpty(), controller_.loadError());
}

void CustomersPage::showAddDialog() {
  CustomerFormDialog dialog(controller_, std::nullopt, this);
  dialog.exec();
}

void CustomersPage::showEditDialog(int row) {
  CustomerFormDialog dialog(controller_, controller_.line(row)->customer, this);
  dialog.exec();
}

void CustomersPage::showCustomerDetails(int row) {
  // A copy, because the callback uses the customer after the debts are read, when the row may have
  // moved or gone.
  const Customer customer = controller_.line(row)->customer;
  controller_.debtsOf(customer.id, this, [this, customer](std::vector<CustomerDebt> debts) {
    CustomerDetailsDialog dialog(controller_, customer, std::move(debts), this);
    // Multiplies before dividing, since 92 / 100 in whole numbers would be 0. A window of 1000 by
    // 800 gives a dialog of 920 by 704.
    dialog.resize(window()->width() * 92 / 100, window()->height() * 88 / 100);
    dialog.exec();
  });
}

void CustomersPage::remove(int row) {
  const Customer& customer = controller_.line(row)->customer;
  // The id is copied before the question is asked: the list can reload while that dialog is open,
  // and the reference into the row may then no longer hold.
  const QString id = customer.id;
  if (DebtCells::confirmDelete(QStringLiteral("Supprimer le client \"%1\" ?").arg(customer.name), this)) {
    controller_.remove(id);
  }
}

}  // namespace zivora::app
