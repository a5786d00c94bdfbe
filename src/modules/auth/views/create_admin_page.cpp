/*
 * Builds the first administrator's form and ties it to CreateAdminController in a loop. Each edit
 * sends all four texts to the controller, and its changed signal makes render copy the errors, the
 * masking and the busy state back onto the widgets. The page judges no input itself. A stored
 * account shows a banner and then emits accountCreated; a superseded attempt emits it without the
 * banner.
 */
#include "modules/auth/views/create_admin_page.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "modules/auth/controllers/create_admin_controller.h"
#include "modules/auth/views/auth_field.h"
#include "widgets/app_icon.h"
#include "widgets/auth_shell.h"
#include "widgets/gradient_button.h"
#include "widgets/snackbars.h"

namespace zivora::app {

CreateAdminPage::CreateAdminPage(DatabaseService& database, QWidget* parent)
    : QWidget(parent),
      controller_(new CreateAdminController(database, this)),
      name_(new AuthField(QStringLiteral("Nom complet"))),
      code_(new AuthField(QStringLiteral("Code de connexion"), QStringLiteral("Ex. 1001"),
                          QStringLiteral("Le code que vous taperez pour ouvrir la caisse."))),
      password_(new AuthField(QStringLiteral("Mot de passe"), QString(), QStringLiteral("Au moins 6 caractères."))),
      confirmation_(new AuthField(QStringLiteral("Confirmer le mot de passe"))),
      eye_(new QToolButton),
      button_(new GradientButton(QStringLiteral("Créer le compte"), QStringLiteral("check"))) {
  eye_->setProperty("variant", QStringLiteral("icon"));
  eye_->setIconSize(QSize(22, 22));
  // The button sits beside the first password only, but render applies its effect to the
  // confirmation too.
  password_->setTrailing(eye_);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // This order serves three purposes: the layout from top to bottom, the path of the Enter key,
  // and which refused field is shown first.
  AuthField* const fields[] = {name_, code_, password_, confirmation_};
  for (AuthField* field : fields) column->addWidget(field);

  auto* shell =
      new AuthShell(QStringLiteral("Créez le compte administrateur"),
                    QStringLiteral("Ce compte gère Zivora Pro sur ce poste : caisse, stock, personnel et réglages."),
                    content, 420, {}, this);
  shell->setFooter(button_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell);

  for (const AuthField* field : fields) {
    // textChanged also fires when code sets the text, so the controller's copy follows the fields
    // however they change.
    connect(field->edit(), &QLineEdit::textChanged, this, &CreateAdminPage::forwardFields);
  }
  // Four fields give three links; stopping one short keeps fields[index + 1] inside the array.
  // Enter in the last field creates the account instead.
  for (size_t index = 0; index + 1 < std::size(fields); ++index) {
    connect(fields[index]->edit(), &QLineEdit::returnPressed, this,
            [next = fields[index + 1]] { next->edit()->setFocus(); });
  }
  // Neither Enter nor the button passes any text along: the controller works on what forwardFields
  // sent at the last edit.
  connect(confirmation_->edit(), &QLineEdit::returnPressed, controller_, &CreateAdminController::create);
  connect(button_, &GradientButton::clicked, controller_, &CreateAdminController::create);
  connect(eye_, &QToolButton::clicked, controller_, &CreateAdminController::toggleObscure);
  connect(controller_, &CreateAdminController::changed, this, &CreateAdminPage::render);
  // The first refused field, in the form's order, is brought into view with its reason.
  connect(controller_, &CreateAdminController::refused, this, [shell, fields] {
    // Reads the errors off the widgets, where render put them, so the controller's changed has to
    // come before refused; otherwise the loop finds nothing to show. The lambda holds its own copy
    // of the four pointers, since the local array is gone by then.
    for (AuthField* field : fields) {
      if (field->error().isEmpty()) continue;
      shell->showRefusal(*field->edit(), *field);
      return;
    }
  });
  connect(controller_, &CreateAdminController::failed, this, &showError);
  connect(controller_, &CreateAdminController::created, this, &CreateAdminPage::returnToStart);
  // The shop has its administrator all the same: start-up now leads to the sign-in.
  connect(controller_, &CreateAdminController::superseded, this, &CreateAdminPage::accountCreated);
  // Brings the widgets in line with the controller's starting state, before any signal has come:
  // masking, eye icon and button.
  render();
}

void CreateAdminPage::forwardFields() {
  // The texts are matched by position, so this order must stay that of the controller's fields.
  controller_->setFields(
      {name_->edit()->text(), code_->edit()->text(), password_->edit()->text(), confirmation_->edit()->text()});
}

void CreateAdminPage::render() {
  const CreateAdminController::FieldErrors& errors = controller_->errors();
  // An empty error clears the former one and brings back the field's help text, so all four are
  // set on each pass.
  name_->setError(errors.name);
  code_->setError(errors.code);
  password_->setError(errors.password);
  confirmation_->setError(errors.confirmation);

  const bool obscure = controller_->obscure();
  password_->setMasked(obscure);
  confirmation_->setMasked(obscure);
  // The tip and the icon tell what a press will do, not the present state: masked fields offer
  // "Afficher".
  const QString tip = obscure ? QStringLiteral("Afficher") : QStringLiteral("Masquer");
  eye_->setIcon(AppIcon::icon(obscure ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                              AppColors::secondaryText, 22));
  eye_->setToolTip(tip);
  // The button has an icon but no text, so a screen reader needs the name set here.
  eye_->setAccessibleName(tip);
  button_->setLoading(controller_->busy());
}

void CreateAdminPage::returnToStart() {
  showSuccess(QStringLiteral("Compte créé"), QStringLiteral("Connectez-vous avec votre code et votre mot de passe."));
  // Emitted last, because a receiver may replace this page; nothing here touches it afterwards.
  emit accountCreated();
}

}  // namespace zivora::app
