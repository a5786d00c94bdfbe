// The customers page: every customer with type, discount, points, what they owe and what they spent, searched by name or phone.
#pragma once

#include <QWidget>

namespace zivora {
class DebtRefreshService;
class ListPageFrame;
}  // namespace zivora

namespace zivora::app {

class CustomersController;

class CustomersPage : public QWidget {
  Q_OBJECT

 public:
  // Loads at once, and again at every notice that customer debts changed.
  CustomersPage(CustomersController& controller, DebtRefreshService& debtRefresh, QWidget* parent = nullptr);

  void showAddDialog();
  void showEditDialog(int row);
  void showCustomerDetails(int row);
  void remove(int row);

 private:
  void render();

  CustomersController& controller_;
  ListPageFrame* frame_;
};

}  // namespace zivora::app
