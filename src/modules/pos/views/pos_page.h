// The till: the register gate, then the product panel, the cart panel and the session bar side by side from 800 px wide, stacked below.
#pragma once

#include <QWidget>
#include <functional>

class QBoxLayout;
class QFrame;
class QLabel;
class QStackedWidget;

namespace zivora {
struct Product;
}

namespace zivora::app {

class AuthController;
class BarcodeCatcher;
class CartPanel;
class CashRegisterService;
class LoyaltyProgramme;
class PosController;
class ProductPanel;
class SessionBar;
class SettingsController;
class TillCatalogue;


// What the till is made with. `openRegister` shows the register's opening dialog over the page;
// `restaurantBar` and `restaurantActions` (each may be null) take their places in the cart panel.
struct PosPageServices {
  PosController& pos;
  AuthController& auth;
  CashRegisterService& cashRegister;
  LoyaltyProgramme& loyalty;
  TillCatalogue& catalogue;
  const SettingsController* settings = nullptr;
  std::function<void(QWidget* over)> openRegister = {};
  QWidget* restaurantBar = nullptr;
  QWidget* restaurantActions = nullptr;
};

// Made once with the shell and kept: the carts and the search text survive visits. Selling needs
// this station's cash session open (unless the station says otherwise) and not held by another
// cashier. Ctrl+F2 opens the product search; a barcode scanner's code goes to the cart whichever
// control has the focus. Choosing a customer and taking goods back are asked of whoever listens.
class PosPage : public QWidget {
  Q_OBJECT

 public:
  // The width from which the panels stand side by side.
  static constexpr int sideBySideWidth = 800;
  static constexpr int stackedCartHeight = 220;

  explicit PosPage(PosPageServices services, QWidget* parent = nullptr);
  ~PosPage() override;

  ProductPanel& productPanel() const { return *products_; }
  CartPanel& cartPanel() const { return *cart_; }
  SessionBar& sessionBar() const { return *sessions_; }
  bool sideBySide() const;

  // The product search dialog (Ctrl+F2).
  void showProductSearchDialog();
  // A variable product's variants are offered in a list; any other product goes to the cart.
  void addProductToCart(const Product& product);
  void showVariantDialog(const Product& product);
  void showPaymentDialog();

 signals:
  void customerRequested();
  void returnRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void renderGate();
  void layOut();
  QWidget* closedScreen();
  QWidget* foreignScreen();
  QWidget* till();

  PosPageServices services_;
  QStackedWidget* stack_;
  QWidget* till_;
  QBoxLayout* panels_;
  QFrame* separator_;
  ProductPanel* products_;
  CartPanel* cart_;
  SessionBar* sessions_;
  QLabel* foreignLine_;
  BarcodeCatcher* catcher_;
  bool focused_ = false;
};

}  // namespace zivora::app
