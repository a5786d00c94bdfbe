/*
 * Shows the form for a new customer or for the changes to an existing one, and hands what was
 * typed to the controller. The constructor fills the fields from a `CustomerForm`, and the confirm
 * button passes the result of `form()` to `save`. The dialog does not close on that click: it
 * waits for the controller's signals, closing on `saved`, allowing another try on `failed`, and
 * staying open with a notice on `deletedElsewhere`.
 */
#include "modules/customers/views/customer_form_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/customers/controllers/customers_controller.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/stale_notice.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Returns the field with its own type, so that it can be created, labelled and stored in a single
// statement. The buddy link ties the label to its field for keyboard access.
template <typename Field>
Field* addField(QVBoxLayout* layout, const QString& label, Field* field, QWidget* parent) {
  auto* text = new QLabel(label, parent);
  text->setBuddy(field);
  layout->addWidget(text);
  layout->addWidget(field);
  return field;
}

}  // namespace

CustomerFormDialog::CustomerFormDialog(CustomersController& controller, const std::optional<Customer>& editing,
                                       QWidget* parent)
    : QDialog(parent) {
  const QString title = editing ? QStringLiteral("Modifier le client") : QStringLiteral("Nouveau client");
  setWindowTitle(title);
  setFixedWidth(420);
  // A new customer starts from the default values of `CustomerForm`, so the code below fills the
  // fields the same way in both cases.
  const CustomerForm start = editing ? CustomerForm::of(*editing) : CustomerForm{};
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(title, this));
  auto* notice = new StaleNotice(this);
  layout->addWidget(notice);
  type_ = addField(layout, QStringLiteral("Type de client"), new QComboBox(this), this);
  // The item data carries the type that is stored, the text only what is read on screen.
  // Comparisons and `form()` use the data, so the wording can change freely.
  type_->addItem(QStringLiteral("Grand public"), CustomerForm::kIndividual);
  type_->addItem(QStringLiteral("Revendeur"), CustomerForm::kReseller);
  // The indexes follow the order of the two `addItem` calls: 1 is the reseller, and any other type
  // falls back to 0.
  type_->setCurrentIndex(start.type == CustomerForm::kReseller ? 1 : 0);
  // Holds label and field together, so that one call shows or hides both.
  discountRow_ = new QWidget(this);
  auto* discountLayout = new QVBoxLayout(discountRow_);
  discountLayout->setContentsMargins(0, 0, 0, 0);
  discount_ = addField(discountLayout, QStringLiteral("Remise (%) *"), new QLineEdit(start.discount, discountRow_),
                       discountRow_);
  layout->addWidget(discountRow_);
  name_ = addField(layout, QStringLiteral("Nom *"), new QLineEdit(start.name, this), this);
  phone_ = addField(layout, QStringLiteral("Téléphone *"), new QLineEdit(start.phone, this), this);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  email_ = addField(layout, QStringLiteral("Email"), new QLineEdit(start.email, this), this);
  email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  address_ = addField(layout, QStringLiteral("Adresse"), new QLineEdit(start.address, this), this);
  const DialogButtons buttons = dialogButtons(this, QStringLiteral("Annuler"),
                                              editing ? QStringLiteral("Enregistrer") : QStringLiteral("Créer"),
                                              QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);

  // The type was set before the signal was connected, so the first visibility has to be set by
  // hand.
  discountRow_->setVisible(start.type == CustomerForm::kReseller);
  connect(type_, &QComboBox::currentIndexChanged, this,
          [this] { discountRow_->setVisible(type_->currentData().toString() == CustomerForm::kReseller); });
  // `editing` is captured by copy, because the caller may pass a temporary that is gone before the
  // first click.
  connect(buttons.confirm, &QPushButton::clicked, this, [this, &controller, editing, confirm = buttons.confirm] {
    // The button is turned off once `save` accepts the form, so a second click cannot send it
    // twice. When `save` returns false the button stays on, and the user can correct the fields.
    if (controller.save(form(), editing)) confirm->setEnabled(false);
  });
  connect(&controller, &CustomersController::saved, this, &QDialog::accept);
  connect(&controller, &CustomersController::failed, this, [this, confirm = buttons.confirm](const QString& t, const QString& m) {
    confirm->setEnabled(true);
    showError(t, m);
  });
  // What was typed stays on screen, but has no customer left to be saved to.
  connect(&controller, &CustomersController::deletedElsewhere, this,
          [notice, confirm = buttons.confirm](const QString& message) {
            notice->showRefusal(message);
            confirm->setEnabled(false);
          });
}

// Reads the fields as they stand, without checking or trimming. The discount is included even
// while its row is hidden, so a value typed for a reseller is still passed on after a switch to
// the other type.
CustomerForm CustomerFormDialog::form() const {
  CustomerForm form;
  form.type = type_->currentData().toString();
  form.discount = discount_->text();
  form.name = name_->text();
  form.phone = phone_->text();
  form.email = email_->text();
  form.address = address_->text();
  return form;
}

}  // namespace zivora::app
