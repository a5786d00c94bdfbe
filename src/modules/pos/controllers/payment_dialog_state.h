// What the cashier has keyed into the payment dialog: the method, the amount received in cash, the card terminal's reference and the loyalty switch.
#pragma once

#include <QString>
#include <optional>

namespace zivora::app {

// Keys are the labels of the dialog's keypad: digits, ".", "C", "⌫", and for the card terminal
// letters, "-", "Spc", "123" and "ABC".
class PaymentDialogState {
 public:
  static inline const QString cash = QStringLiteral("cash");
  static inline const QString tpe = QStringLiteral("tpe");
  static inline const QString clearKey = QStringLiteral("C");
  static inline const QString backspaceKey = QStringLiteral("⌫");
  static inline const QString pointKey = QStringLiteral(".");
  static inline const QString spaceKey = QStringLiteral("Spc");
  static inline const QString digitsKey = QStringLiteral("123");
  static inline const QString lettersKey = QStringLiteral("ABC");

  const QString& method() const { return method_; }
  const QString& receivedInput() const { return receivedInput_; }
  const QString& tpeReferenceInput() const { return tpeReferenceInput_; }
  bool usePoints() const { return usePoints_; }
  // The letter pad shows in place of the digits; only with the card terminal.
  bool letterPad() const { return method_ == tpe && letterPad_; }

  // Both typed texts stay as they are.
  void setMethod(const QString& method);
  void setUsePoints(bool usePoints) { usePoints_ = usePoints; }
  // The key goes to the amount received in cash, or to the terminal's reference.
  void press(const QString& key);
  // A character of the letter pad ("C" included, which there is a letter, not the clear key);
  // only the terminal's reference takes one.
  void typeCharacter(const QString& character);
  void clearReference() { tpeReferenceInput_.clear(); }

  // The amount received as typed; 0 when empty.
  double received() const;
  // What to hand back when more than the net total was received.
  double change(double netTotal) const;
  // A card payment needs a reference that is not blank; cash, at least the net total received.
  bool canConfirm(double netTotal) const;
  // The reference without blanks at both ends; none for cash.
  std::optional<QString> tpeReference() const;
  // What the sale records as received: the typed amount for cash, the net total for the card.
  double amountReceived(double netTotal) const;

 private:
  void pressCash(const QString& key);
  void pressTpe(const QString& key);

  QString method_ = cash;
  QString receivedInput_;
  QString tpeReferenceInput_;
  bool usePoints_ = false;
  bool letterPad_ = false;
};

}  // namespace zivora::app
