/*
 * Collects the login details and a name for the till, and hands them to the account controller.
 * link() is called without using a result; the outcome arrives through signals: linked closes the
 * dialog, linkRefused shows the error, and changed runs render() to update the button.
 */
#include "modules/settings/views/link_account_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/zivora_account_controller.h"
#include "widgets/dialog_buttons.h"

namespace zivora::app {

LinkAccountDialog::LinkAccountDialog(ZivoraAccountController& controller, QWidget* parent)
    : QDialog(parent), controller_(controller), error_(new QLabel), linkButton_(new QPushButton(QStringLiteral("Relier"))) {
  setWindowTitle(QStringLiteral("Relier mon compte Zivora"));
  setModal(true);
  setFixedWidth(420);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(8);
  identifier_ = addField(identifierLabel, *column);
  password_ = addField(passwordLabel, *column);
  password_->setEchoMode(QLineEdit::Password);
  till_ = addField(tillLabel, *column);
  // The name starts with the controller's default, so the user can leave this field as it is.
  till_->setText(ZivoraAccountController::defaultTillLabel);

  error_->setWordWrap(true);
  QPalette palette = error_->palette();
  palette.setColor(QPalette::WindowText, AppColors::error);
  error_->setPalette(palette);
  error_->hide();
  column->addWidget(error_);

  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"));
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  actions->addWidget(cancel);
  actions->addWidget(linkButton_);
  column->addLayout(actions);

  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(linkButton_, &QPushButton::clicked, this, [this] {
    controller_.link(identifier_->text(), password_->text(), till_->text());
  });
  connect(&controller_, &ZivoraAccountController::changed, this, &LinkAccountDialog::render);
  connect(&controller_, &ZivoraAccountController::linked, this, &QDialog::accept);
  // Only the error label changes here. The fields are left alone, so the user can correct one of
  // them and try again.
  connect(&controller_, &ZivoraAccountController::linkRefused, this, [this] {
    error_->setText(ZivoraAccountController::loginRefused);
    error_->show();
  });
  render();
}

// isHidden() tells whether the label itself was hidden, as the constructor does. isVisible() would
// also be false while the dialog is not on screen, and a real error would then be lost.
QString LinkAccountDialog::error() const { return error_->isHidden() ? QString() : error_->text(); }

// The column must already be installed on the dialog: adding the widgets to it makes the dialog
// their parent, so the returned field needs no deletion by the caller.
QLineEdit* LinkAccountDialog::addField(const QString& label, QVBoxLayout& column) {
  auto* caption = new QLabel(label);
  auto* edit = new QLineEdit;
  caption->setBuddy(edit);
  column.addWidget(caption);
  column.addWidget(edit);
  return edit;
}

// Prevents a second login while one is under way. "Annuler" stays usable all the time.
void LinkAccountDialog::render() { linkButton_->setEnabled(!controller_.linking()); }

}  // namespace zivora::app
