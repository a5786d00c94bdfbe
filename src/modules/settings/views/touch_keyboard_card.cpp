/*
 * Ties one switch to a value in the local store. Each toggle is written and then read back, so the
 * switch shows what is stored, not what was asked for.
 */
#include "modules/settings/views/touch_keyboard_card.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "core/services/local_store.h"
#include "widgets/keyboard/virtual_keyboard_host.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

TouchKeyboardCard::TouchKeyboardCard(LocalStore& store, QWidget* parent)
    : SettingsCard(QStringLiteral("keyboard"), QStringLiteral("Clavier visuel (écran tactile)"),
                   QStringLiteral("Un bouton clavier apparaît dans chaque champ de saisie : pavé numérique pour les "
                                  "montants et quantités, clavier AZERTY ou arabe pour le texte."),
                   parent) {
  auto* autoOpen = new ToggleSwitch(QStringLiteral("Ouvrir le clavier automatiquement dès qu’un champ est touché"));
  // Set before the signal is connected, so showing the stored value does not write it again.
  autoOpen->setChecked(store.value(VirtualKeyboardHost::autoOpenKey).toBool(false));
  connect(autoOpen, &QCheckBox::toggled, this, [&store, autoOpen](bool on) {
    VirtualKeyboardHost::setAutoOpen(store, on);
    // If the write did not take, this turns the switch back and toggled fires once more; that
    // round ends when the stored value and the switch agree, as setChecked() then emits nothing.
    autoOpen->setChecked(store.value(VirtualKeyboardHost::autoOpenKey).toBool(false));
  });
  content()->addWidget(autoOpen);
}

}  // namespace zivora::app
