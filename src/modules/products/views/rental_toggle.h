// The card that offers a product for hire too, with the hire conditions shown on the platform.
#pragma once

#include <QWidget>

class QLineEdit;

namespace zivora {
class ToggleSwitch;
}  // namespace zivora

namespace zivora::app {

class ProductOptions;

// Shows nothing until the product is read. The switch writes at once; the conditions are written
// when Enter is pressed in their field (or with the switch).
class RentalToggle : public QWidget {
  Q_OBJECT

 public:
  explicit RentalToggle(ProductOptions& options, QWidget* parent = nullptr);

 private:
  void render();
  void save();

  ProductOptions& options_;
  bool loaded_ = false;
  ToggleSwitch* rentable_;
  QWidget* conditionsArea_;
  QLineEdit* conditions_;
};

}  // namespace zivora::app
