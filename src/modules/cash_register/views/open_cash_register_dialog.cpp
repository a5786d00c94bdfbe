/*
 * Opens a session by asking for the float in the drawer. The usual path starts at showFor(), which
 * waits for the controller's suggested float before building the dialog; showAgainFor() puts a
 * fresh read of the session in front of that path. submit() sends the typed float to the
 * controller, and the success callback announces opened() before closing the dialog.
 */
#include "modules/cash_register/views/open_cash_register_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/utils/amount_parser.h"
#include "modules/cash_register/controllers/cash_register_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

// The suggested float is rounded to a whole number before it fills the field: 1250.5 becomes
// "1251". The controller is kept by reference and must outlive the dialog.
OpenCashRegisterDialog::OpenCashRegisterDialog(CashRegisterController& controller, double suggestedFloat,
                                               QWidget* parent)
    : QDialog(parent), controller_(controller) {
  setWindowTitle(QStringLiteral("Ouvrir la caisse"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->setSpacing(12);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("lock_open"), AppColors::primary, 28, devicePixelRatioF()));
  header->addWidget(icon);
  header->addWidget(dialogTitle(QStringLiteral("Ouvrir la caisse"), this), 1);
  layout->addLayout(header);
  auto* hint = new QLabel(QStringLiteral("Comptez la monnaie présente dans le tiroir."), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  // Written whole, halves away from zero, without grouping.
  float_ = new AmountField(QString::number(std::llround(suggestedFloat)), this);
  auto* label = new QLabel(QStringLiteral("Fond de caisse"), this);
  label->setBuddy(float_->edit());
  float_->edit()->setAccessibleName(label->text());
  layout->addWidget(label);
  layout->addWidget(float_);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Ouvrir"), QDialogButtonBox::AcceptRole);
  buttons_ = buttons.box;
  layout->addWidget(buttons.box);
  connect(buttons.box, &QDialogButtonBox::accepted, this, &OpenCashRegisterDialog::submit);
  float_->edit()->setFocus();
  // With the suggestion selected, the first key typed replaces it, while confirming at once keeps
  // it.
  float_->edit()->selectAll();
}

void OpenCashRegisterDialog::showFor(QWidget* screen, CashRegisterController& controller, std::function<void()> opened) {
  // The suggestion arrives through a callback, and the screen may be gone by then; a QPointer
  // turns null when its widget is destroyed.
  QPointer<QWidget> shown(screen);
  controller.suggestFloat(screen, [shown, &controller, opened = std::move(opened)](double suggested) {
    // A screen that was left or hidden in the meantime gets no dialog.
    if (!shown || !shown->isVisible()) return;
    auto* dialog = new OpenCashRegisterDialog(controller, suggested, shown);
    // Nothing else keeps this dialog, so it deletes itself when closed; open() returns at once and
    // does not wait for the answer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // submit() emits the signal before accept(), so the callback runs while the dialog is still on
    // screen.
    if (opened) QObject::connect(dialog, &OpenCashRegisterDialog::opened, shown, opened);
    dialog->open();
  });
}

void OpenCashRegisterDialog::showAgainFor(QWidget* screen, CashRegisterController& controller,
                                          std::function<void()> opened) {
  // `open` tells whether the new read found a session; if so, no dialog appears and `opened` is
  // not called.
  controller.reread(screen, [screen, &controller, opened = std::move(opened)](bool open) {
    if (!open) showFor(screen, controller, opened);
  });
}

CashRegisterController& OpenCashRegisterDialog::controllerOver(QWidget* screen, CashRegisterService& cashRegister,
                                                               DatabaseService& database) {
  // Direct children only, so a controller belonging to a nested widget is not picked up. A new one
  // is parented to the screen, which is how the next call finds it and how it is destroyed along
  // with the screen.
  auto* controller = screen->findChild<CashRegisterController*>(QString(), Qt::FindDirectChildrenOnly);
  return controller ? *controller : *new CashRegisterController(cashRegister, database, screen);
}

void OpenCashRegisterDialog::submit() {
  // Disables the whole button box, cancel included, until the answer comes; the failure callback
  // enables it again.
  buttons_->setEnabled(false);
  // When parseAmount() gives no value, the session is opened with a float of 0.
  controller_.open(
      parseAmount(float_->text()).value_or(0), this,
      [this] {
        showSuccess(QStringLiteral("Caisse"), QStringLiteral("Caisse ouverte"));
        emit opened();
        accept();
      },
      [this](const QString& failure) {
        buttons_->setEnabled(true);
        showError(QStringLiteral("Caisse"), QStringLiteral("L’ouverture n’a pas été enregistrée : ") + failure);
      });
}

}  // namespace zivora::app
