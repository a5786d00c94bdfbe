/*
 * Disables input widgets while a check runs and enables them again afterwards, in two ways. One
 * sets a given list and a button group outright, whatever state they had. The other walks a form
 * and marks each field it disables, so that unfreezing gives back just the marked ones.
 */
#include "widgets/checked_fields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "widgets/dialog_buttons.h"

namespace zivora {

namespace {

constexpr const char* kFrozen = "frozenWhileChecked";

bool changesTheForm(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

void freezeField(QWidget* field, bool checking, const QAbstractButton* save) {
  if (!changesTheForm(field) || field == save || isWayOut(field)) return;
  // A field inside another (a spin box's line) follows its own.
  if (field->parentWidget() && changesTheForm(field->parentWidget())) return;
  // WA_ForceDisabled tells a field disabled by its own setEnabled from one greyed by its parent. A
  // field already disabled gets no mark, so it stays disabled after the check; a second freeze
  // changes nothing.
  if (checking && !field->testAttribute(Qt::WA_ForceDisabled)) {
    field->setProperty(kFrozen, true);
    field->setEnabled(false);
  } else if (!checking && field->property(kFrozen).toBool()) {
    // An invalid QVariant removes the property.
    field->setProperty(kFrozen, QVariant());
    field->setEnabled(true);
  }
}

}  // namespace

void freezeWhileChecked(bool checking, std::initializer_list<QWidget*> fields, const QButtonGroup* choices) {
  for (QWidget* field : fields) field->setEnabled(!checking);
  if (!choices) return;
  for (QAbstractButton* choice : choices->buttons()) choice->setEnabled(!checking);
}

void freezeFormWhileChecked(bool checking, QWidget* form, const QAbstractButton* save) {
  for (QWidget* field : form->findChildren<QWidget*>()) freezeField(field, checking, save);
}

}  // namespace zivora
