// The opening of this till's session: the float counted into the drawer.
#pragma once

#include <QDialog>
#include <functional>

namespace zivora {

class AmountField;

namespace app {

class CashRegisterController;

// Writes first and closes only once the session is open; a failure is shown and the float kept.
class OpenCashRegisterDialog : public QDialog {
  Q_OBJECT

 public:
  OpenCashRegisterDialog(CashRegisterController& controller, double suggestedFloat, QWidget* parent = nullptr);

  // Asks the suggested float, then shows the dialog over `screen` while it is still shown;
  // `opened` runs after a session was opened.
  static void showFor(QWidget* screen, CashRegisterController& controller, std::function<void()> opened);

 signals:
  void opened();

 private:
  void submit();

  CashRegisterController& controller_;
  AmountField* float_;
  QWidget* buttons_;
};

}  // namespace app
}  // namespace zivora
