// The customer debts page: what customers owe, unpaid or all, with the total due, payments, history, due dates and new debts.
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

class CustomerDebtsController;

class CustomerDebtsPage : public QWidget {
  Q_OBJECT

 public:
  // `askOpening` follows a payment refused because another till closed this till's cash session.
  explicit CustomerDebtsPage(CustomerDebtsController& controller, AskRegisterOpening askOpening = {}, QWidget* parent = nullptr);
  ~CustomerDebtsPage() override;

  void showPaymentDialog(int row);
  void showHistoryDialog(int row);
  void showEditDueDateDialog(int row);
  void showAddDialog();
  void remove(int row);

 private:
  void render();
  QVariant cell(int row, int column, int role) const;
  void cellClicked(const QModelIndex& index);

  CustomerDebtsController& controller_;
  AskRegisterOpening askOpening_;
  std::unique_ptr<FunctionTableModel> model_;
  ListPageFrame* frame_;
  QLabel* total_;
};

}  // namespace zivora::app
