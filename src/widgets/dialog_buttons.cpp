#include "widgets/dialog_buttons.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace zivora {

namespace {

QPushButton* drawnAs(QPushButton* button, const QString& variant) {
  button->setProperty("variant", variant.isEmpty() ? QVariant() : QVariant(variant));
  button->setAccessibleName(button->text());
  // A button already shown takes its new look at once.
  button->style()->unpolish(button);
  button->style()->polish(button);
  return button;
}

}  // namespace

QPushButton* asWayOut(QPushButton* button) { return drawnAs(button, QStringLiteral("text")); }

QPushButton* asAction(QPushButton* button, ActionLook look) {
  return drawnAs(button, look == ActionLook::Destructive ? QStringLiteral("danger") : QString());
}

QPushButton* wayOutButton(const QString& text, QWidget* parent) { return asWayOut(new QPushButton(text, parent)); }

QPushButton* actionButton(const QString& text, QWidget* parent, ActionLook look) {
  return asAction(new QPushButton(text, parent), look);
}

QPushButton* addAnswers(QMessageBox& box, const QString& keep, const QString& confirm, ActionLook look) {
  QPushButton* keeping = asWayOut(box.addButton(keep, QMessageBox::RejectRole));
  QPushButton* confirming = asAction(box.addButton(confirm, QMessageBox::AcceptRole), look);
  box.setEscapeButton(keeping);
  box.setDefaultButton(keeping);
  return confirming;
}

DialogButtons dialogButtons(QDialog* dialog, const QString& cancel, const QString& confirm,
                            QDialogButtonBox::ButtonRole role) {
  DialogButtons buttons{new QDialogButtonBox(dialog), nullptr, nullptr};
  buttons.cancel = asWayOut(buttons.box->addButton(cancel, QDialogButtonBox::RejectRole));
  buttons.confirm = asAction(buttons.box->addButton(confirm, role));
  QObject::connect(buttons.box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace zivora
