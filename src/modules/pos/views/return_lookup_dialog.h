// The till's return dialog: a past sale looked up by the number or reference on its receipt, and its lines taken back into the cart.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zivora {
class BusySpinner;
}

namespace zivora::app {

class ReturnLookup;

// Every return closes the dialog and says what the cart took back; a line the till refuses keeps
// it open with the reason under the lines.
class ReturnLookupDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ReturnLookupDialog(ReturnLookup& lookup, QWidget* parent = nullptr);

 private:
  QWidget* searchView();
  QWidget* saleView();
  void render();
  void fillSale();

  ReturnLookup& lookup_;
  QStackedWidget* views_;
  QLineEdit* input_;
  QLabel* error_;
  QLabel* saleError_;
  QPushButton* search_;
  BusySpinner* spinner_;
  QLabel* ticket_;
  QLabel* summary_;
  QVBoxLayout* lines_;
};

}  // namespace zivora::app
