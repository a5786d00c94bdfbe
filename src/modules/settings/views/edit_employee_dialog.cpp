/*
 * Edits one account in a dialog filled from the record given at construction. Only the id is kept
 * from that record; name, code and role live in the widgets until save() sends them to the
 * employees controller. The answer comes back in a callback, which closes the dialog when the
 * account was saved. Cancel rejects the dialog without calling the controller.
 */
#include "modules/settings/views/edit_employee_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/employees_controller.h"
#include "modules/settings/views/role_dropdown.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/translated.h"

namespace zivora::app {

EditEmployeeDialog::EditEmployeeDialog(EmployeesController& employees, RolesController& roles, const User& account,
                                       QWidget* parent)
    : QDialog(parent),
      employees_(employees),
      id_(account.id),
      name_(new QLineEdit(account.name)),
      code_(new QLineEdit(account.loginCode)),
      role_(new RoleDropdown(roles, account.role, false)),
      save_(new QPushButton(QStringLiteral("Enregistrer"))) {
  const QString title = QStringLiteral("Modifier l'employé");
  setWindowTitle(title);
  setFixedWidth(400);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("edit"), AppColors::primary, 22, devicePixelRatioF()));
  auto* heading = new QLabel(title);
  QFont headingFont = heading->font();
  headingFont.setPixelSize(16);
  headingFont.setWeight(QFont::DemiBold);
  heading->setFont(headingFont);
  header->addWidget(icon);
  header->addWidget(heading, 1);
  column->addLayout(header);
  const auto rule = [] {
    auto* line = new QFrame;
    line->setProperty("divider", true);
    return line;
  };
  column->addWidget(rule());
  const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("Nom"), name_}, {QStringLiteral("Code employé"), code_}};
  for (const auto& [text, field] : fields) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(text);
    column->addWidget(label);
    column->addWidget(field);
  }
  column->addWidget(role_);
  column->addWidget(rule());
  auto* footer = new QHBoxLayout;
  QPushButton* cancel = wayOutButton(translated(QStringLiteral("Annuler")));
  asAction(save_);
  footer->addStretch();
  footer->addWidget(cancel);
  footer->addWidget(save_);
  column->addLayout(footer);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &EditEmployeeDialog::save);
}

void EditEmployeeDialog::save() {
  // Trimming serves this test only: a name of spaces stops here, while " Ali " is passed on with
  // its spaces. The code is not tested here.
  if (name_->text().trimmed().isEmpty()) return;
  // Locked before the call, so a second click cannot send another update while this one runs.
  save_->setEnabled(false);
  // The dialog can be closed and deleted before the answer comes. The QPointer is then null and
  // the callback does nothing; closing does not cancel the update.
  employees_.updateEmployee(id_, name_->text(), code_->text(), role_->selected(), [dialog = QPointer(this)](bool saved) {
    if (!dialog) return;
    // Unlocked before the result is looked at, because a refusal leaves the dialog open for
    // another try.
    dialog->save_->setEnabled(true);
    if (saved) dialog->accept();
  });
}

}  // namespace zivora::app
