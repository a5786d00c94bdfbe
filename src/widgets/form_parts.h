// The small pieces the order and rental forms are made of: a section heading and a field under its label.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace zivora {

// A bold heading over a group of fields.
QLabel* sectionHeading(const QString& text, QWidget* parent);
// `field` under its label; the label is the buddy of `focus` (the field itself, or the line edit
// inside a composite field), which takes the label as accessible name.
QWidget* labelledField(const QString& label, QWidget* field, QWidget* focus, QWidget* parent);

}  // namespace zivora
