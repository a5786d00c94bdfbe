// The supplier debts page: what the shop owes its suppliers, with details, the edit of a debt, payments and new debts.
#pragma once

#include <QWidget>
#include <memory>

#include "widgets/ask_register_opening.h"

class QLabel;

namespace zivora {
class FunctionTableModel;
class ListPageFrame;
}

namespace zivora::app {

class SupplierDebtsController;

class SupplierDebtsPage : public QWidget {
  Q_OBJECT

 public:
  // `askOpening` follows a payment refused because another till closed this till's cash session.
  explicit SupplierDebtsPage(SupplierDebtsController& controller, AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);
  ~SupplierDebtsPage() override;

  void showSupplierDetails(int row);
  void showEditDialog(int row);
  void showPaymentDialog(int row);
  void showAddDialog();
  void remove(int row);

 private:
  void render();

  SupplierDebtsController& controller_;
  AskRegisterOpening askOpening_;
  std::unique_ptr<FunctionTableModel> model_;
  ListPageFrame* frame_;
  QLabel* total_;
};

}  // namespace zivora::app
