/*
 * Turns each reason for refusing a debt payment into the French sentence the user reads, and keeps
 * the reason and remainder for the code that catches it.
 */
#include "core/database/debt_payment_refused.h"

#include <QString>

#include "core/utils/french_formats.h"

namespace zivora {

namespace {

std::string message(DebtPaymentRefused::Reason reason, double remaining) {
  switch (reason) {
    case DebtPaymentRefused::Reason::UnknownDebt:
      return QStringLiteral("Cette dette n'existe pas.").toStdString();
    case DebtPaymentRefused::Reason::NotPositive:
      return QStringLiteral("Le montant du paiement doit être supérieur à 0.").toStdString();
    case DebtPaymentRefused::Reason::AboveRemaining:
      return QStringLiteral("Le montant dépasse le reste à payer (%1).").arg(formatDinars(remaining)).toStdString();
    case DebtPaymentRefused::Reason::ClosedCashSession:
      return QStringLiteral("Ce paiement compte dans une caisse clôturée : enregistrez la correction dans la caisse "
                            "en cours.")
          .toStdString();
  }
  // Reached only by a value outside the enum, since each named reason returns above.
  return {};
}

}  // namespace

// The qualified call selects the free function above, even if a base class has a member of the
// same name.
DebtPaymentRefused::DebtPaymentRefused(Reason reason, double remaining)
    : ShownError(zivora::message(reason, remaining)), reason_(reason), remaining_(remaining) {}

}  // namespace zivora
