/*
 * Builds a dialog whose buttons start an asynchronous write and which closes only when that write
 * reports success. A caller adds fields, hands over its writes through onSave and onRemove, then
 * shows the dialog. Both writes go through run(), which locks the buttons until the callback
 * arrives and then either accepts the dialog or shows the failure, leaving what was typed in
 * place.
 */
#include "modules/tables/views/editor_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

EditorDialog::EditorDialog(const QString& title, const QString& confirm, QWidget* parent) : QDialog(parent) {
  // Callers create the dialog with new and leave it alone: closing it destroys it, whichever
  // button or key closed it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(title, this));
  fields_ = new QVBoxLayout;
  layout->addLayout(fields_);
  failure_ = new QLabel(this);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  failure_->hide();
  layout->addWidget(failure_);
  const DialogButtons buttons = dialogButtons(this, QStringLiteral("Annuler"), confirm, QDialogButtonBox::AcceptRole);
  // The buttons run() locks while a write is under way, Cancel included; onRemove adds its own.
  buttons_ = {buttons.cancel, buttons.confirm};
  box_ = buttons.box;
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
}

void EditorDialog::onSave(Write save) {
  // The write is kept by the connection, so it can be run again after a failure. A second call
  // would add a second write to the same click, not replace the first.
  connect(confirm_, &QPushButton::clicked, this, [this, save = std::move(save)] { run(save); });
}

void EditorDialog::onRemove(Write remove) {
  QPushButton* erase =
      asAction(box_->addButton(QStringLiteral("Supprimer"), QDialogButtonBox::DestructiveRole), ActionLook::Destructive);
  buttons_ << erase;
  connect(erase, &QPushButton::clicked, this, [this, remove = std::move(remove)] { run(remove); });
}

void EditorDialog::addWidget(QWidget* widget) { fields_->addWidget(widget); }

void EditorDialog::addLabelled(const QString& label, QWidget* field, const QString& note) {
  auto* text = new QLabel(label, this);
  text->setBuddy(field);
  fields_->addWidget(text);
  fields_->addWidget(field);
  if (!note.isEmpty()) {
    auto* hint = new QLabel(note, this);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    fields_->addWidget(hint);
  }
}

void EditorDialog::showFailure(const QString& failure) {
  failure_->setText(failure);
  failure_->show();
}

void EditorDialog::run(const Write& write) {
  for (QPushButton* button : buttons_) button->setEnabled(false);
  failure_->hide();
  // Escape or the window's close button still works during a write and destroys the dialog, so the
  // callback holds a QPointer and does nothing once it is null.
  write([dialog = QPointer<EditorDialog>(this)](const std::optional<QString>& failure) {
    if (!dialog) return;
    for (QPushButton* button : dialog->buttons_) button->setEnabled(true);
    if (failure) {
      dialog->showFailure(*failure);
    } else {
      dialog->accept();
    }
  });
}

}  // namespace zivora::app
