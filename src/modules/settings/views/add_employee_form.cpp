/*
 * Builds the form for a new account and passes its values to the employees controller. A click on
 * the button runs add(), which hands over the three texts and the chosen role. The controller's
 * changed signal runs render(), which reads isAdding() to lock the button and show the spinner.
 * The form keeps no busy flag of its own, so what it shows follows the controller.
 */
#include "modules/settings/views/add_employee_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/security/permission_catalogue.h"
#include "modules/settings/controllers/employees_controller.h"
#include "modules/settings/views/role_dropdown.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"

namespace zivora::app {

AddEmployeeForm::AddEmployeeForm(EmployeesController& employees, RolesController& roles, QWidget* parent)
    : QWidget(parent),
      employees_(employees),
      name_(new QLineEdit),
      code_(new QLineEdit),
      password_(new QLineEdit),
      role_(new RoleDropdown(roles, PermissionCatalogue::cashierRole, true)),
      add_(new QPushButton(QStringLiteral("Ajouter"))),
      spinner_(new BusySpinner(16, 2, Qt::white)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Adds a labelled field at the end of the column, so the order of the calls is the order on
  // screen; the role list goes in between the code and the password.
  const auto field = [&](const QString& text, const QString& icon, QLineEdit* edit) {
    auto* label = new QLabel(text);
    label->setBuddy(edit);
    edit->setAccessibleName(text);
    edit->addAction(AppIcon::icon(icon, AppColors::secondaryText, 20), QLineEdit::LeadingPosition);
    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    block->addWidget(label);
    block->addWidget(edit);
    column->addLayout(block);
  };
  field(QStringLiteral("Nom complet"), QStringLiteral("person"), name_);
  field(QStringLiteral("Code employe unique"), QStringLiteral("badge"), code_);
  column->addWidget(role_);
  password_->setEchoMode(QLineEdit::Password);
  field(QStringLiteral("Mot de passe initial"), QStringLiteral("lock"), password_);
  column->addSpacing(4);

  add_->setIcon(AppIcon::icon(QStringLiteral("person_add"), Qt::white, 18));
  add_->setAccessibleName(add_->text());
  add_->setProperty("filled", true);
  // The layout is set on the button itself, which puts the spinner inside it at the leading edge.
  auto* buttonRow = new QHBoxLayout(add_);
  buttonRow->setContentsMargins(12, 0, 0, 0);
  buttonRow->addWidget(spinner_, 0, Qt::AlignLeading | Qt::AlignVCenter);
  buttonRow->addStretch();
  column->addWidget(add_, 0, Qt::AlignLeading);

  connect(add_, &QPushButton::clicked, this, &AddEmployeeForm::add);
  connect(&employees_, &EmployeesController::changed, this, &AddEmployeeForm::render);
  // Sets the first state: the spinner is hidden when idle, or shown if an add is already running.
  render();
}

void AddEmployeeForm::add() {
  const std::optional<QString> refusal =
      employees_.addEmployee(name_->text(), code_->text(), password_->text(), role_->selected());
  if (refusal) return;
  name_->clear();
  code_->clear();
  password_->clear();
}

void AddEmployeeForm::render() {
  const bool adding = employees_.isAdding();
  // A disabled button takes no clicks, so the same form cannot be sent twice while an add runs.
  add_->setEnabled(!adding);
  add_->setIcon(adding ? QIcon() : AppIcon::icon(QStringLiteral("person_add"), Qt::white, 18));
  spinner_->setVisible(adding);
}

}  // namespace zivora::app
