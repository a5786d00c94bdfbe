/*
 * Gives dialog buttons their look and their keyboard behaviour. A way out carries a small child
 * object that filters its key presses; that child is also the mark by which other code recognises
 * a way out, for example to leave it enabled while a form is frozen. An action just gets a style
 * variant. The remaining functions combine these two for single buttons, message boxes and button
 * boxes.
 */
#include "widgets/dialog_buttons.h"

#include <algorithm>

#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "widgets/question_side.h"

namespace zivora {

namespace {

// Enter on a focused way out leaves by it. Left to the dialog, Enter would press the dialog's default action
// whatever holds the focus: a cross, or a way out that is not auto-default, would confirm what it means to cancel.
class EnterLeaves : public QObject {
 public:
  // The button owns its filter, so both go together and nothing has to remove it.
  explicit EnterLeaves(QAbstractButton* wayOut) : QObject(wayOut) { wayOut->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier and is let through; with Shift, Ctrl or Alt the
    // key keeps its usual meaning.
    if (!enter || (key->modifiers() | Qt::KeypadModifier) != Qt::KeypadModifier) return false;
    // The filter is installed on its button alone, which makes the cast valid.
    static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

void leavesOnEnter(QAbstractButton* wayOut) {
  if (!wayOut->findChild<EnterLeaves*>(QString(), Qt::FindDirectChildrenOnly)) new EnterLeaves(wayOut);
}

QPushButton* drawnAs(QPushButton* button, const QString& variant) {
  // An invalid QVariant removes the property, so a button styled before returns to the plain look.
  button->setProperty("variant", variant.isEmpty() ? QVariant() : QVariant(variant));
  // Copied once: a text changed later needs its accessible name set again.
  button->setAccessibleName(button->text());
  // A button already shown takes its new look at once.
  button->style()->unpolish(button);
  // Style sheet rules that depend on a property are not evaluated again when it changes, so the
  // style has to be applied anew.
  button->style()->polish(button);
  return button;
}

}  // namespace

QPushButton* asWayOut(QPushButton* button) {
  leavesOnEnter(button);
  return drawnAs(button, QStringLiteral("text"));
}

QToolButton* asWayOut(QToolButton* cross) {
  leavesOnEnter(cross);
  return cross;
}

QPushButton* asAction(QPushButton* button, ActionLook look) {
  return drawnAs(button, look == ActionLook::Destructive ? QStringLiteral("danger") : QString());
}

bool isWayOut(const QObject* button) {
  const QObjectList& children = button->children();
  // EnterLeaves has no Q_OBJECT, so qobject_cast cannot recognise it and dynamic_cast is needed.
  return std::any_of(children.begin(), children.end(),
                     [](const QObject* child) { return dynamic_cast<const EnterLeaves*>(child) != nullptr; });
}

QPushButton* wayOutButton(const QString& text, QWidget* parent) { return asWayOut(new QPushButton(text, parent)); }

QPushButton* actionButton(const QString& text, QWidget* parent, ActionLook look) {
  return asAction(new QPushButton(text, parent), look);
}

QPushButton* addAnswers(QMessageBox& box, const QString& keep, const QString& confirm, ActionLook look) {
  QPushButton* keeping = asWayOut(box.addButton(keep, QMessageBox::RejectRole));
  QPushButton* confirming = asAction(box.addButton(confirm, QMessageBox::AcceptRole), look);
  // Escape and Enter both keep, so confirming takes a deliberate press on its own button.
  box.setEscapeButton(keeping);
  box.setDefaultButton(keeping);
  placeOnReadingSide(box);
  return confirming;
}

DialogButtons dialogButtons(QDialog* dialog, const QString& cancel, const QString& confirm,
                            QDialogButtonBox::ButtonRole role) {
  DialogButtons buttons{new QDialogButtonBox(dialog), nullptr, nullptr};
  buttons.cancel = asWayOut(buttons.box->addButton(cancel, QDialogButtonBox::RejectRole));
  buttons.confirm = asAction(buttons.box->addButton(confirm, role));
  // Only the cancel side is connected. The caller connects the confirm button, and can check the
  // input before it accepts the dialog.
  QObject::connect(buttons.box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace zivora
