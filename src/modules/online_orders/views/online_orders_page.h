// The online shop's orders: the status chips, the orders as cards page by page, and the dialog that moves one on.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "core/sync/local_order.h"

class QListView;
class QPushButton;

namespace zivora {
class BusySpinner;
class FilterBar;
class FunctionTableModel;
class ListBody;
class PageHeading;
}  // namespace zivora

namespace zivora::app {

class OrderController;

class OnlineOrdersPage : public QWidget {
  Q_OBJECT

 public:
  // Without a platform link the page only says so.
  explicit OnlineOrdersPage(OrderController& controller, QWidget* parent = nullptr);
  // The model reads this page's members: it goes before they do.
  ~OnlineOrdersPage() override;

  // The order's dialog; a status chosen there is sent once it has closed.
  void open(const LocalOrder& order);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  OrderController& controller_;
  PageHeading* heading_ = nullptr;
  FilterBar* filterBar_ = nullptr;
  BusySpinner* updating_ = nullptr;
  ListBody* body_ = nullptr;
  QListView* list_ = nullptr;
  std::unique_ptr<FunctionTableModel> model_;
  BusySpinner* loadingMore_ = nullptr;
  QPushButton* more_ = nullptr;
  std::vector<LocalOrder> shown_;
};

}  // namespace zivora::app
