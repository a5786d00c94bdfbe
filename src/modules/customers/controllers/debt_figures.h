// What the debt screens compute from a debt's amount and paid part: its state, what remains, the
// total due of a list, the bounds of a payment and the default due date of a new debt.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

#include "core/database/centimes.h"

namespace zivora::app {

class DebtFigures {
 public:
  enum class State { Paid, Unpaid, Partial };

  // The days a new debt runs before it is due.
  static constexpr int kCustomerDueDays = 15;
  static constexpr int kSupplierDueDays = 30;

  // Paid when flagged so; unpaid while nothing is paid (to the centime); partial otherwise.
  static State stateOf(bool isPaid, double paidAmount);
  // "Payée", "Impayée" or "Partiel".
  static QString label(State state);
  // amount − paid, to the centime.
  static double remaining(double amount, double paidAmount) {
    return dinars(centimes(amount) - centimes(paidAmount));
  }
  // What the unpaid debts of a list still owe; paid ones never count.
  template <typename Debts>
  static double totalDue(const Debts& debts) {
    qint64 owed = 0;
    for (const auto& debt : debts) {
      if (!debt.isPaid) owed += centimes(debt.amount) - centimes(debt.paidAmount);
    }
    return dinars(owed);
  }

  // A payment typed against a debt that still owes `remaining`: the amount when it is above 0 and
  // at most the remaining, both to the centime; otherwise the message of the refusal.
  struct Refusal {
    QString title;
    QString message;
  };
  static std::variant<double, Refusal> payment(const QString& typed, double remaining);
  // An amount typed for a new or edited debt, or a changed payment: a number above 0 (to the
  // centime), none otherwise.
  static std::optional<double> positiveAmount(const QString& typed);
  // An amount as an edit field starts with it: whole dinars as plain digits, else with its
  // centimes after a point, so that saving untouched writes the same amount.
  static QString editText(double amount);
  // The due date a new debt starts with, counted from the moment its dialog opened.
  static QDateTime defaultDueDate(const QDateTime& opened, int days) { return opened.addDays(days); }
  // The first character of a party's name in upper case, "?" for a blank name.
  static QString initialOf(const QString& name);
};

}  // namespace zivora::app
