/*
 * Builds form pieces from plain Qt widgets and hands them back as children of the given parent.
 */
#include "widgets/form_parts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zivora {

QLabel* sectionHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
  return label;
}

QWidget* labelledField(const QString& label, QWidget* field, QWidget* focus, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* caption = new QLabel(label, box);
  caption->setBuddy(focus);
  focus->setAccessibleName(label);
  layout->addWidget(caption);
  // The layout makes the field a child of box, so it lives and dies with box whatever parent it
  // had.
  layout->addWidget(field);
  return box;
}

}  // namespace zivora
