// The opening of this till's session: the float counted into the drawer.
#pragma once

#include <QDialog>
#include <functional>

namespace zivora {

class AmountField;
class DatabaseService;

namespace app {

class CashRegisterController;
class CashRegisterService;

// Writes first and closes only once the session is open; a failure is shown and the float kept.
class OpenCashRegisterDialog : public QDialog {
  Q_OBJECT

 public:
  OpenCashRegisterDialog(CashRegisterController& controller, double suggestedFloat, QWidget* parent = nullptr);

  // Asks the suggested float, then shows the dialog over `screen` while it is still shown;
  // `opened`, when given, runs after a session was opened.
  static void showFor(QWidget* screen, CashRegisterController& controller, std::function<void()> opened);
  // After a taking was refused because another till closed this till's session: reads it again
  // and shows the dialog (as showFor) only when none is open now, another till may have opened
  // one meanwhile.
  static void showAgainFor(QWidget* screen, CashRegisterController& controller, std::function<void()> opened);
  // The controller of the openings asked over `screen`, made as its child the first time.
  static CashRegisterController& controllerOver(QWidget* screen, CashRegisterService& cashRegister,
                                                DatabaseService& database);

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
