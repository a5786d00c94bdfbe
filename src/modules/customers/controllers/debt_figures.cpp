/*
 * Judges debt amounts and typed text for the debt screens and words the results in French. Amounts
 * are compared as whole centimes held in integers, not as raw doubles. Typed text goes through
 * parseAmount, and text that gives no number ends in a refusal from payment() or in no value from
 * positiveAmount().
 */
#include "modules/customers/controllers/debt_figures.h"

#include <cmath>

#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

DebtFigures::State DebtFigures::stateOf(bool isPaid, double paidAmount) {
  // The flag wins over the figures: a debt flagged paid is Paid even when its paid amount is 0.
  if (isPaid) return State::Paid;
  return centimes(paidAmount) <= 0 ? State::Unpaid : State::Partial;
}

QString DebtFigures::label(State state) {
  switch (state) {
    case State::Paid:
      return QStringLiteral("Payée");
    case State::Unpaid:
      return QStringLiteral("Impayée");
    case State::Partial:
      return QStringLiteral("Partiel");
  }
  return {};
}

std::variant<double, DebtFigures::Refusal> DebtFigures::payment(const QString& typed, double remaining) {
  // An empty field counts as 0, which is refused like any amount outside the bounds.
  const std::optional<double> amount = typed.trimmed().isEmpty() ? 0.0 : parseAmount(typed);
  // The upper bound is included: with 500 remaining, 500 is accepted and 501 refused.
  if (amount && centimes(*amount) > 0 && centimes(*amount) <= centimes(remaining)) return *amount;
  return Refusal{QStringLiteral("Montant invalide"),
                 QStringLiteral("Le paiement doit être compris entre 1 et %1 DA.").arg(formatMoney(remaining))};
}

std::optional<double> DebtFigures::positiveAmount(const QString& typed) {
  const std::optional<double> amount = parseAmount(typed);
  if (!amount || centimes(*amount) <= 0) return std::nullopt;
  return amount;
}

QString DebtFigures::editText(double amount) {
  const qint64 cents = centimes(amount);
  // 1250 makes 125000 centimes, a multiple of 100, and gives "1250"; 1250.5 makes 125050 and gives
  // "1250.50".
  if (cents % 100 == 0) return QString::number(cents / 100);
  return QString::number(dinars(cents), 'f', 2);
}

QString DebtFigures::initialOf(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

}  // namespace zivora::app
