// The supplier debts page: what the shop owes its suppliers, with details, the edit of a debt, payments and new debts.
#pragma once

#include <QWidget>
#include <memory>

class QLabel;

namespace zivora {
class FunctionTableModel;
}

namespace zivora::app {

class SupplierDebtsController;
class ListPageFrame;

class SupplierDebtsPage : public QWidget {
  Q_OBJECT

 public:
  explicit SupplierDebtsPage(SupplierDebtsController& controller, QWidget* parent = nullptr);
  ~SupplierDebtsPage() override;

  void showSupplierDetails(int row);
  void showEditDialog(int row);
  void showPaymentDialog(int row);
  void showAddDialog();
  void remove(int row);

 private:
  void render();

  SupplierDebtsController& controller_;
  std::unique_ptr<FunctionTableModel> model_;
  ListPageFrame* frame_;
  QLabel* total_;
};

}  // namespace zivora::app
