/*
 * Turns keypad presses into two separate texts, one for cash and one for the card terminal, and
 * works out the payment from them. press() sends a key to the text of the method in force. Amounts
 * are parsed when asked for and compared in centimes, so that floating-point residue cannot decide
 * whether a payment is enough.
 */
#include "modules/pos/controllers/payment_dialog_state.h"

#include "core/database/centimes.h"
#include "core/utils/amount_parser.h"

namespace zivora::app {

void PaymentDialogState::setMethod(const QString& method) {
  // An unknown method is ignored and the one in force stays.
  if (method == cash || method == tpe) method_ = method;
}

void PaymentDialogState::press(const QString& key) {
  if (method_ == tpe) {
    pressTpe(key);
  } else {
    pressCash(key);
  }
}

void PaymentDialogState::typeCharacter(const QString& character) {
  if (method_ == tpe && character.size() == 1) tpeReferenceInput_ += character;
}

void PaymentDialogState::pressCash(const QString& key) {
  if (key == clearKey) {
    receivedInput_.clear();
  } else if (key == backspaceKey) {
    receivedInput_.chop(1);
  } else if (key == pointKey) {
    if (receivedInput_.contains(u'.')) return;
    // A point pressed first becomes "0.", so the amount does not start with a bare point.
    receivedInput_ += receivedInput_.isEmpty() ? QStringLiteral("0.") : pointKey;
  } else if (key.size() == 1 && key.front().isDigit()) {
    // Two decimals at most.
    const qsizetype point = receivedInput_.indexOf(u'.');
    // The difference counts the point itself: "12.5" gives 2 and takes another digit, "12.50"
    // gives 3 and refuses it.
    if (point >= 0 && receivedInput_.size() - point > 2) return;
    receivedInput_ += key;
  }
}

void PaymentDialogState::pressTpe(const QString& key) {
  if (key == clearKey) {
    tpeReferenceInput_.clear();
  } else if (key == backspaceKey) {
    tpeReferenceInput_.chop(1);
  } else if (key == spaceKey) {
    tpeReferenceInput_ += u' ';
  } else if (key == digitsKey) {
    letterPad_ = false;
  } else if (key == lettersKey) {
    letterPad_ = true;
  } else if (key.size() == 1) {
    tpeReferenceInput_ += key;
  }
}

double PaymentDialogState::received() const { return parseAmount(receivedInput_).value_or(0); }

double PaymentDialogState::change(double netTotal) const {
  // 20 received for 12.5 is 2000 − 1250 = 750 centimes, so 7.5 is handed back.
  const qint64 difference = centimes(received()) - centimes(netTotal);
  return difference > 0 ? dinars(difference) : 0;
}

bool PaymentDialogState::canConfirm(double netTotal) const {
  if (method_ == tpe) return !tpeReferenceInput_.trimmed().isEmpty();
  return centimes(received()) >= centimes(netTotal);
}

std::optional<QString> PaymentDialogState::tpeReference() const {
  if (method_ != tpe) return std::nullopt;
  return tpeReferenceInput_.trimmed();
}

double PaymentDialogState::amountReceived(double netTotal) const { return method_ == tpe ? netTotal : received(); }

}  // namespace zivora::app
