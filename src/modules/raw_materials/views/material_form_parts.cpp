/*
 * Builds the labelled fields, line heads and error line of the raw material forms. Each helper
 * appends to the caller's layout and gives the widgets the caller's parent, which owns and deletes
 * them; the returned pointers are only for reading, updating or connecting.
 */
#include "modules/raw_materials/views/material_form_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/named_buttons.h"

namespace zivora::app {

// The last two arguments are optional outputs, for callers that reword the unit or the title
// later.
QLineEdit* addNumberField(QVBoxLayout* layout, const QString& label, const QString& text, const QString& unit,
                          QWidget* parent, QLabel** unitLabel, QLabel** fieldLabel) {
  auto* field = new QLineEdit(text, parent);
  // A hint for on-screen keyboards only: other text can still be entered, so callers must parse
  // what they read.
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* title = new QLabel(label, parent);
  title->setBuddy(field);
  auto* suffix = new QLabel(unit, parent);
  suffix->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(suffix);
  layout->addWidget(title);
  layout->addLayout(row);
  if (unitLabel) *unitLabel = suffix;
  if (fieldLabel) *fieldLabel = title;
  return field;
}

QComboBox* addChoice(QVBoxLayout* layout, const QString& label, QWidget* parent) {
  auto* choice = new QComboBox(parent);
  choice->setAccessibleName(label);
  auto* title = new QLabel(label, parent);
  title->setBuddy(choice);
  layout->addWidget(title);
  layout->addWidget(choice);
  return choice;
}

// The button is returned unconnected; removing the line is up to the caller.
QToolButton* addLineHead(QVBoxLayout* line, const QString& name, QWidget* parent) {
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(name, parent), 1);
  QToolButton* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Retirer ") + name, parent);
  head->addWidget(remove);
  line->addLayout(head);
  return remove;
}

QLabel* addErrorLine(QVBoxLayout* layout, QWidget* parent) {
  auto* line = new QLabel(parent);
  line->setWordWrap(true);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  // Hidden until showErrorLine() gives it a text, so it takes no room in the layout before that.
  line->hide();
  layout->addWidget(line);
  return line;
}

void showErrorLine(QLabel* line, const QString& text) {
  line->setText(text);
  line->show();
}

}  // namespace zivora::app
