// Taking payment for the till's active cart: cash or card terminal keyed on the dialog's own keypad, loyalty points, or the customer's credit.
#pragma once

#include <QDialog>
#include <QList>

#include "modules/pos/controllers/payment_dialog_state.h"

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace zivora::app {

class AuthController;
class LoyaltyProgramme;
class PosController;
struct PaymentFigures;

// Follows the active cart while it is open. Confirming closes it first and then hands the sale to
// the till controller, which records it and tells the outcome; the cross closes it without a sale.
// The keyboard works as the keypad: digits, "." or ",", Backspace, Delete for "C", letters for the
// terminal's reference; Enter confirms (on the cross it closes, on the debt button it does nothing) and Escape
// closes.
class TillPaymentDialog : public QDialog {
  Q_OBJECT

 public:
  TillPaymentDialog(PosController& pos, const AuthController& auth, const LoyaltyProgramme& loyalty,
                QWidget* parent = nullptr);

  const PaymentDialogState& state() const { return state_; }
  void press(const QString& key);
  void confirm();
  void confirmDebt();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  // Sizes the dialog to its screen: the keys whole, under the figures or beside them.
  void fitToScreen();
  // The height of the title bar and borders around it.
  int frameHeight() const;
  // The spacing between the figures' blocks and between the pad's rows.
  void squeeze(int spacing, int padSpacing);
  // The keys beside the figures, or under them.
  void arrange(bool beside, int screenWidth);
  void chooseMethod(const QString& method);
  // A row of keys; on the letter pad a one-character key types its character.
  QWidget* keyRow(const QStringList& labels, bool letters);
  PaymentFigures figures() const;

  PosController& pos_;
  const AuthController& auth_;
  const LoyaltyProgramme& loyalty_;
  PaymentDialogState state_;
  // Which blocks of the cart and of the method showed when the dialog was last sized.
  QList<bool> cartBlocks_;
  QList<bool> methodBlocks_;
  bool beside_ = false;

  QWidget* header_;
  QWidget* body_;
  QScrollArea* scroll_;
  QWidget* keys_;
  QBoxLayout* columns_;
  QBoxLayout* bottom_;
  QLabel* total_;
  QWidget* discountRow_;
  QLabel* discountLabel_;
  QLabel* discount_;
  QWidget* debtRow_;
  QLabel* debtDeducted_;
  QWidget* pointsRow_;
  QLabel* pointsKeptBack_;
  QLabel* dueLabel_;
  QLabel* due_;
  QFrame* loyaltyBlock_;
  QLabel* points_;
  QCheckBox* usePoints_;
  QLabel* reduction_;
  QPushButton* cashChip_;
  QPushButton* tpeChip_;
  QWidget* referenceRow_;
  QLabel* reference_;
  QToolButton* clearReference_;
  QLabel* amountLabel_;
  QLabel* amount_;
  QWidget* changeRow_;
  QLabel* change_;
  QWidget* digitPad_;
  QWidget* letterPad_;
  QPushButton* pointKey_ = nullptr;
  QPushButton* lettersKey_;
  QPushButton* clearKey_;
  QPushButton* debt_;
  QPushButton* confirm_;
};

}  // namespace zivora::app
