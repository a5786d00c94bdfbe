// The till's active cart: its total, its customer, its lines with their quantity buttons and the three actions of the sale.
#pragma once

#include <QFrame>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zivora {
class ElidedLabel;
}

namespace zivora::app {

class AuthController;
class CartLineCard;
class PosController;

// Shows the controller's active cart again on every change; taking goods back, choosing the
// customer and paying are asked of the screen that holds the panel.
class CartPanel : public QFrame {
  Q_OBJECT

 public:
  // `restaurantBar` (may be null) shows between the header and the lines, `restaurantActions` (may
  // be null) under the actions.
  CartPanel(PosController& pos, const AuthController& auth, QWidget* restaurantBar = nullptr,
            QWidget* restaurantActions = nullptr, QWidget* parent = nullptr);

  QPushButton* payButton() const { return pay_; }

 signals:
  void returnRequested();
  void customerRequested();
  void payRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  QFrame* customerBlock();
  // Puts the count beside the total, or under it when the header is too narrow for both.
  void placeCount();
  // Lays the three actions out on one row, or two when the customer's name would not fit its
  // share; the room the name then has on its button.
  int placeActions(const QString& customerLabel);

  PosController& pos_;
  const AuthController& auth_;
  QGridLayout* header_;
  QWidget* headerIcon_;
  QLabel* title_;
  ElidedLabel* count_;
  QFrame* customer_;
  QLabel* avatar_;
  ElidedLabel* customerName_;
  QLabel* customerPhone_;
  QLabel* pointsBadge_;
  QLabel* discountBadge_;
  QStackedWidget* body_;
  QScrollArea* scroll_;
  QVBoxLayout* lines_;
  std::vector<CartLineCard*> cards_;
  size_t shownLines_ = 0;
  bool followLast_ = false;
  QLabel* emptyText_;
  QPushButton* returns_;
  QPushButton* customerButton_;
  QPushButton* pay_;
  QGridLayout* actions_;
};

}  // namespace zivora::app
