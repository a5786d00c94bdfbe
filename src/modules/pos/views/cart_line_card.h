// One line of the till's cart: its name and notes, its quantity with the minus and plus buttons, its amount and its remove button.
#pragma once

#include <QFrame>

class QBoxLayout;
class QLabel;
class QToolButton;

namespace zivora {
class ElidedLabel;
}

namespace zivora::app {

struct CartItem;

// Shows whichever line it is given; the cart panel keeps one per line and reuses them, so a button
// that has the keyboard focus keeps it across a change of quantity.
class CartLineCard : public QFrame {
  Q_OBJECT

 public:
  explicit CartLineCard(QWidget* parent = nullptr);

  void display(const CartItem& item);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 signals:
  void minus();
  void plus();
  void remove();

 private:
  static constexpr int narrowWidth = 360;

  QBoxLayout* layout_;
  QLabel* badge_;
  ElidedLabel* name_;
  QLabel* ticket_;
  ElidedLabel* details_;
  QLabel* kitchen_;
  QToolButton* minus_;
  QLabel* quantity_;
  QToolButton* plus_;
  QLabel* amount_;
  QToolButton* remove_;
};

}  // namespace zivora::app
