/*
 * Builds a card with the switch that demands an open cash session before selling and the field
 * that names this till. Both pass their value to CashRegisterService together with the local
 * store, then make the service signal or refresh. The card does not listen to the service, so a
 * value changed elsewhere does not show in a card already built.
 */
#include "modules/settings/views/cash_register_required_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/services/local_store.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

CashRegisterRequiredCard::CashRegisterRequiredCard(CashRegisterService& cashRegister, LocalStore& store,
                                                   QWidget* parent)
    : SettingsCard(QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Caisse (ouverture / clôture)"),
                   QStringLiteral("Fond de caisse à l’ouverture, entrées et sorties d’espèces, comptage et écart à la "
                                  "clôture, rapport Z."),
                   parent) {
  auto* required = new ToggleSwitch(QStringLiteral("Exiger l’ouverture de la caisse avant de vendre"));
  // Set before the connection below, so showing the stored state neither writes it again nor emits
  // currentChanged.
  required->setChecked(cashRegister.isRequired());
  // Both lambdas keep references to the service and the store, which must outlive the card.
  connect(required, &QCheckBox::toggled, this, [&cashRegister, &store](bool on) {
    CashRegisterService::setRequired(store, on);
    // The till tests the rule when it redraws: it applies the new one at once.
    emit cashRegister.currentChanged();
  });
  content()->addWidget(required);

  auto* label = new QLabel(QStringLiteral("Nom de cette caisse (ce poste)"));
  auto* station = new QLineEdit(cashRegister.station());
  label->setBuddy(station);
  QLabel* hint = note(QStringLiteral("Ex. Caisse 1, Caisse 2… Chaque ordinateur est une caisse, ouverte par son caissier."));
  connect(station, &QLineEdit::editingFinished, this, [&cashRegister, &store, station] {
    CashRegisterService::setStation(store, station->text());
    // The setter is given only the store, so the service object has to be told separately.
    cashRegister.refresh();
  });
  content()->addWidget(label);
  content()->addWidget(station);
  content()->addWidget(hint);
}

}  // namespace zivora::app
