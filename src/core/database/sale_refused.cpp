#include "core/database/sale_refused.h"

#include "core/utils/background_failure.h"

namespace zivora {

namespace {

std::string message(SaleRefused::Reason reason, const QString& productName) {
  switch (reason) {
    case SaleRefused::Reason::ClosedCashSession:
      return QStringLiteral("La caisse a été clôturée sur un autre poste : rien n’a été enregistré. Ouvrez la caisse "
                            "puis réessayez.")
          .toStdString();
    case SaleRefused::Reason::ClosingAhead:
      return QStringLiteral("Une caisse a été clôturée à une heure que l’horloge de ce poste n’a pas encore atteinte "
                            "(une horloge n’est pas à l’heure) : rien n’a été enregistré. Ouvrez la caisse sur ce "
                            "poste puis réessayez.")
          .toStdString();
    case SaleRefused::Reason::PointsSpent:
      return QStringLiteral("Les points de fidélité de ce client ont été utilisés sur une autre caisse : rien n’a été "
                            "enregistré. Son solde a été relu : vérifiez le paiement puis réessayez.")
          .toStdString();
    case SaleRefused::Reason::AlreadyReturned:
      return QStringLiteral("« %1 » a déjà été retourné sur ce ticket (sur une autre caisse ou dans un autre panier) : "
                            "rien n’a été enregistré. Retirez la ligne de retour puis réessayez.")
          .arg(productName)
          .toStdString();
    case SaleRefused::Reason::ReturnValueChanged:
      return QStringLiteral("Un autre retour de « %1 » sur ce ticket a été enregistré entre-temps : rien n’a été "
                            "enregistré. Le montant à rendre a été recalculé : vérifiez-le puis réessayez.")
          .arg(productName)
          .toStdString();
    case SaleRefused::Reason::DebtChanged:
      return QStringLiteral("La dette de ce ticket a changé sur une autre caisse : rien n’a été enregistré. La part "
                            "déduite de la dette et le montant à rendre ont été recalculés : vérifiez-les puis "
                            "réessayez.")
          .toStdString();
    case SaleRefused::Reason::PointsChanged:
      return QStringLiteral("Les points de fidélité du client de ce ticket ont changé sur une autre caisse : rien "
                            "n’a été enregistré. La part retenue pour les points dépensés et le montant à rendre ont "
                            "été recalculés : vérifiez-les puis réessayez.")
          .toStdString();
  }
  return {};
}

}  // namespace

SaleRefused::SaleRefused(Reason reason, const QString& productName)
    : ShownError(zivora::message(reason, productName)), reason_(reason) {}

bool isClosedCashSession(const BackgroundFailure& failure) {
  const std::optional<SaleRefused> refusal = failure.as<SaleRefused>();
  return refusal && refusal->reason() == SaleRefused::Reason::ClosedCashSession;
}

}  // namespace zivora
