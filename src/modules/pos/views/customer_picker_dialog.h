// The till's customer dialog: find a customer by name or phone for the active cart, or create one on the spot.
#pragma once

#include <QDialog>

class QLineEdit;
class QVBoxLayout;

namespace zivora::app {

class CustomerPicker;
class CustomerQuickForm;

// Closes once a customer is chosen or created; the x, Escape or a click outside close it too.
class CustomerPickerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CustomerPickerDialog(CustomerPicker& picker, QWidget* parent = nullptr);

 private:
  void render();
  QWidget* resultRow(int index);
  QWidget* createRow();
  QWidget* noResult();

  CustomerPicker& picker_;
  QLineEdit* search_;
  QWidget* body_ = nullptr;
  QVBoxLayout* layout_;
  CustomerQuickForm* form_ = nullptr;
};

}  // namespace zivora::app
