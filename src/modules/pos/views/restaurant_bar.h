// The restaurant part of the till's cart panel: eat-in or take-away, the table or the pager number, and whether the cart holds an open bill.
#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zivora {
class ShopFeatures;
}

namespace zivora::app {

class FloorBoard;
class PosController;

// Edits the active cart; shows nothing while the shop's restaurant module is off.
class RestaurantBar : public QWidget {
  Q_OBJECT

 public:
  RestaurantBar(PosController& till, ShopFeatures& features, FloorBoard* board, QWidget* parent = nullptr);

  // Opens the table picker: a table becomes the cart's, an open bill is loaded. `picked` runs
  // with true once a table was set (not for a bill, nor when closed).
  static void pickTable(PosController& till, FloorBoard& board, QWidget* parent,
                        const std::function<void(bool)>& picked = {});

 private:
  void render();

  PosController& till_;
  ShopFeatures& features_;
  FloorBoard* board_;
  QAbstractButton* eatIn_;
  QAbstractButton* takeaway_;
  QLineEdit* pager_;
  QPushButton* table_;
  QLabel* openBill_;
};

}  // namespace zivora::app
