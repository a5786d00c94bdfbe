// The pieces the raw materials dialogs share: a number field with its unit after it, and the error line under a form.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QToolButton;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace zivora::app {

// A labelled number field (its label its buddy) followed by `unit`, added to `layout`; the unit
// label is handed back in `unitLabel` when asked for, so that it can follow a change of unit.
QLineEdit* addNumberField(QVBoxLayout* layout, const QString& label, const QString& text, const QString& unit,
                          QWidget* parent, QLabel** unitLabel = nullptr, QLabel** fieldLabel = nullptr);
// A labelled choice (its label its buddy and accessible name), added to `layout`.
QComboBox* addChoice(QVBoxLayout* layout, const QString& label, QWidget* parent);
// The head of one line of a slip or recipe: the material's name and the button that takes the line out.
QToolButton* addLineHead(QVBoxLayout* line, const QString& name, QWidget* parent);
// A hidden red line that a failed save fills.
QLabel* addErrorLine(QVBoxLayout* layout, QWidget* parent);
void showErrorLine(QLabel* line, const QString& text);

}  // namespace zivora::app
