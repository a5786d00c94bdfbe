/*
 * One dialog serves both adding and editing: whether edited_ holds an employee decides the title,
 * the starting values, the hire date button and the controller call that save() makes. A save is
 * either refused at once, with the dialog left as it is, or started with the confirm button
 * disabled. The controller's callbacks then accept the dialog or enable the button again.
 */
#include "modules/staff/views/employee_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/day_start.h"
#include "modules/staff/controllers/staff_controller.h"
#include "modules/staff/views/staff_dialog_parts.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/day_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

void showHireDate(QPushButton* button, const QDateTime& date) {
  button->setText(QStringLiteral("Date d'embauche : ") + date.date().toString(QStringLiteral("dd/MM/yyyy")));
  button->setAccessibleName(button->text());
}

}  // namespace

// The hire date starts as the present moment of the controller's clock, so an employee added
// without picking a day is hired today.
EmployeeDialog::EmployeeDialog(StaffController& controller, std::optional<StaffData> edited, QWidget* parent)
    : QDialog(parent), controller_(controller), edited_(std::move(edited)), hireDate_(controller.now()) {
  const QString title = edited_ ? QStringLiteral("Modifier l'employé") : QStringLiteral("Nouvel employé");
  setWindowTitle(title);
  setFixedWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->setSpacing(8);
  layout->addLayout(titleRow(edited_ ? QStringLiteral("edit") : QStringLiteral("person_add"), title, this));
  layout->addSpacing(8);

  name_ = new QLineEdit(edited_ ? edited_->name : QString(), this);
  addLabelled(layout, edited_ ? QStringLiteral("Nom complet") : QStringLiteral("Nom complet *"), name_, this);
  phone_ = new QLineEdit(edited_ ? edited_->phone.value_or(QString()) : QString(), this);
  addLabelled(layout, QStringLiteral("Téléphone"), phone_, this);
  // An untouched salary is parsed again on saving, so the field must start with a text that loses
  // no decimals, which salaryText gives.
  salary_ = new AmountField(edited_ ? StaffController::salaryText(edited_->baseSalary) : QString(), this);
  addLabelled(layout, QStringLiteral("Salaire de base (DA)"), salary_, this);
  error_ = errorLine(this);
  layout->addWidget(error_);

  // The hire date is chosen once, when the employee is added.
  if (!edited_) {
    // The button stays null when editing. pickHireDate() uses it untested, which holds because
    // this button's click is its only caller.
    hireDateButton_ = new QPushButton(AppIcon::icon(QStringLiteral("calendar"), AppColors::primary, 18), {}, this);
    hireDateButton_->setProperty("variant", "outlined");
    connect(hireDateButton_, &QPushButton::clicked, this, &EmployeeDialog::pickHireDate);
    layout->addWidget(hireDateButton_);
    showHireDate(hireDateButton_, hireDate_);
  }

  layout->addSpacing(8);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
  // Connected to save() and not to accept(), because the dialog may close only after the write has
  // succeeded.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &EmployeeDialog::save);
}

void EmployeeDialog::pickHireDate() {
  // Offers the days from 1 January 2020 to today, by the controller's clock; leaving the picker
  // without a day keeps the date as it was.
  const std::optional<QDate> day = pickDay(QStringLiteral("Date d'embauche"), QDate(2020, 1, 1),
                                           controller_.now().date(), hireDate_.date(), this);
  if (!day) return;
  hireDate_ = firstMomentOf(*day);
  showHireDate(hireDateButton_, hireDate_);
}

void EmployeeDialog::save() {
  // The texts go as typed; trimming and parsing are left to the controller.
  const EmployeeDraft draft{.name = name_->text(), .phone = phone_->text(), .baseSalary = salary_->text(),
                            .hireDate = hireDate_};
  const auto done = [this] { accept(); };
  const auto failed = [this](const QString& failure) {
    // Undoes what showSaveStarted() did, since without it the user could not try again after a
    // failure.
    confirm_->setEnabled(true);
    showError(QStringLiteral("Employés"), failure);
  };
  const std::optional<QString> refusal = edited_ ? controller_.edit(*edited_, draft, this, done, failed)
                                                 : controller_.add(draft, this, done, failed);
  // This must run before either callback. If `failed` came first, the button it had enabled would
  // be disabled again and stay so.
  showSaveStarted(refusal, error_, confirm_);
}

}  // namespace zivora::app
