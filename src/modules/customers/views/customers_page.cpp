#include "modules/customers/views/customers_page.h"

#include <QApplication>
#include <QBrush>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/services/debt_refresh_service.h"
#include "core/utils/french_formats.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/customers/views/customer_details_dialog.h"
#include "modules/customers/views/customer_form_dialog.h"
#include "modules/customers/views/debt_cells.h"
#include "modules/customers/views/list_page_frame.h"
#include "widgets/function_table_model.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

enum Column { Name, Phone, Type, Discount, Email, Points, Debts, Spent, Actions };
enum Action { Details, Edit, Delete };

}  // namespace

CustomersPage::CustomersPage(CustomersController& controller, DebtRefreshService& debtRefresh, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  model_ = new FunctionTableModel(
      {QStringLiteral("Nom"), QStringLiteral("Téléphone"), QStringLiteral("Type"), QStringLiteral("Remise"),
       QStringLiteral("Email"), QStringLiteral("Points"), QStringLiteral("Dettes"), QStringLiteral("Total dépensé"),
       QStringLiteral("Actions")},
      [this] { return int(controller_.shown().size()); },
      [this](int row, int column, int role) { return cell(row, column, role); }, this);
  frame_ = new ListPageFrame(QStringLiteral("people"), QStringLiteral("Clients"), QStringLiteral("Aucun client"),
                             model_, this);
  QLineEdit* search = frame_->addSearch();
  search->setText(controller_.searchText());
  QPushButton* add = frame_->addButton();

  auto* actions = new RowActionsDelegate({{QStringLiteral("visibility"), QStringLiteral("Voir détails"), AppColors::info},
                                          {QStringLiteral("receipt_long"), QStringLiteral("Modifier"), AppColors::secondaryText},
                                          {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
                                         [](int, int) { return true; }, this);
  frame_->table()->setItemDelegateForColumn(Actions, actions);
  connect(actions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    if (action == Details) showCustomerDetails(row);
    if (action == Edit) showEditDialog(row);
    if (action == Delete) remove(row);
  });
  connect(search, &QLineEdit::textChanged, &controller_, &CustomersController::setSearchText);
  connect(add, &QPushButton::clicked, this, &CustomersPage::showAddDialog);
  connect(&controller_, &CustomersController::changed, this, &CustomersPage::render);
  connect(&controller_, &CustomersController::failed, this, [](const QString& title, const QString& message) {
    if (!QApplication::activeModalWidget()) showError(title, message);
  });
  connect(&debtRefresh, &DebtRefreshService::changed, &controller_, &CustomersController::load);
  render();
  controller_.load();
}

void CustomersPage::render() {
  model_->reload();
  frame_->showState(controller_.isLoading() && controller_.all().empty(), controller_.shown().empty());
}

QVariant CustomersPage::cell(int row, int column, int role) const {
  const CustomerLine& line = controller_.shown().at(size_t(row));
  const Customer& customer = line.customer;
  const bool reseller = customer.customerType == CustomerForm::kReseller;
  if (role == Qt::ForegroundRole) {
    if (column == Type) return reseller ? AppColors::warning : AppColors::info;
    if (column == Debts) return line.remainingDebt > 0 ? AppColors::error : AppColors::success;
    return {};
  }
  if (role == Qt::BackgroundRole && column == Debts && line.remainingDebt > 0) {
    return QBrush(AppColors::error.lighter(190));
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case Name:
      return customer.name;
    case Phone:
      return DebtCells::phone(customer.phone);
    case Type:
      return reseller ? QStringLiteral("Revendeur") : QStringLiteral("Grand public");
    case Discount:
      return reseller ? QStringLiteral("%1%").arg(std::llround(customer.discountPct)) : QStringLiteral("-");
    case Email:
      return customer.email.value_or(QStringLiteral("-"));
    case Points:
      return QString::number(customer.points);
    case Debts:
      return formatDinars(std::max(line.remainingDebt, 0.0));
    case Spent:
      return formatDinars(customer.totalSpent);
    default:
      return {};
  }
}

void CustomersPage::showAddDialog() {
  CustomerFormDialog dialog(controller_, std::nullopt, this);
  dialog.exec();
}

void CustomersPage::showEditDialog(int row) {
  CustomerFormDialog dialog(controller_, controller_.shown().at(size_t(row)).customer, this);
  dialog.exec();
}

void CustomersPage::showCustomerDetails(int row) {
  const Customer customer = controller_.shown().at(size_t(row)).customer;
  controller_.debtsOf(customer.id, [this, customer](std::vector<CustomerDebt> debts) {
    CustomerDetailsDialog dialog(controller_, customer, std::move(debts), this);
    dialog.resize(window()->width() * 92 / 100, window()->height() * 88 / 100);
    dialog.exec();
  });
}

void CustomersPage::remove(int row) {
  const Customer& customer = controller_.shown().at(size_t(row)).customer;
  const QString id = customer.id;
  if (DebtCells::confirmDelete(QStringLiteral("Supprimer le client \"%1\" ?").arg(customer.name), this)) {
    controller_.remove(id);
  }
}

}  // namespace zivora::app
