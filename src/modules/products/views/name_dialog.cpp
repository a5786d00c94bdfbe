/*
 * Asks for one name and hands it over through the named signal rather than as a return value, so
 * the caller can open the dialog without blocking.
 */
#include "modules/products/views/name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

NameDialog::NameDialog(const QString& title, const QString& label, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)) {
  setWindowTitle(title);
  setFixedWidth(380);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(title, this));
  auto* caption = new QLabel(label, this);
  caption->setBuddy(name_);
  layout->addWidget(caption);
  layout->addWidget(name_);
  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Créer"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  // Surrounding spaces are cut before the test, so "  Robes " is sent as "Robes". The signal goes
  // out before accept, while the dialog is still open.
  connect(buttons.confirm, &QPushButton::clicked, this, [this] {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) return;
    emit named(name);
    accept();
  });
  name_->setFocus();
}

}  // namespace zivora::app
