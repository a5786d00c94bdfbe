// The restaurant buttons under the till's cart: the open bills, and sending the order to the kitchen while holding it.
#pragma once

#include <QWidget>

class QPushButton;

namespace zivora {
class ShopFeatures;
}

namespace zivora::app {

class FloorBoard;
class PosController;

// Shows nothing while the shop's restaurant module is off.
class RestaurantActions : public QWidget {
  Q_OBJECT

 public:
  RestaurantActions(PosController& till, ShopFeatures& features, FloorBoard* board, QWidget* parent = nullptr);

 private:
  void render();
  void send();

  PosController& till_;
  FloorBoard* board_;
  QPushButton* openBills_;
  QPushButton* send_;
};

}  // namespace zivora::app
