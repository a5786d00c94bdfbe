/*
 * Wraps a LabelTemplateForm, filled from one template, between a title and two buttons. Saving
 * sends the form's input to the controller under that template's id, and the controller's answer
 * decides whether the dialog closes.
 */
#include "modules/settings/views/label_template_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/settings/views/label_template_form.h"
#include "widgets/dialog_buttons.h"

namespace zivora::app {

LabelTemplateDialog::LabelTemplateDialog(SettingsController& settings, const LabelTemplate& row, QWidget* parent)
    : QDialog(parent), form_(new LabelTemplateForm) {
  setWindowTitle(QStringLiteral("Modifier le modele"));
  setFixedWidth(420);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("Modifier le modele")));
  form_->fill(row);
  column->addWidget(form_);
  auto* footer = new QHBoxLayout;
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"));
  QPushButton* save = actionButton(QStringLiteral("Enregistrer"));
  footer->addStretch();
  footer->addWidget(cancel);
  footer->addWidget(save);
  column->addLayout(footer);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The id is copied because row is only a reference and may be gone by the time of the click. The
  // controller is held by reference and must outlive the dialog.
  connect(save, &QPushButton::clicked, this, [this, &settings, id = row.id, save] {
    // Stops a second click from sending the change again before the answer arrives.
    save->setEnabled(false);
    settings.updateLabelTemplate(id, form_->input(),
                                 [dialog = QPointer(this), save](const std::optional<QString>& failure) {
                                   // The user can cancel while the change is under way, so the
                                   // dialog may already be deleted here. The save button belongs
                                   // to it, so this check has to come before the button is
                                   // touched.
                                   if (!dialog) return;
                                   save->setEnabled(true);
                                   if (!failure) dialog->accept();
                                 });
  });
}

}  // namespace zivora::app
