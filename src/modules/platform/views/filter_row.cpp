#include "modules/platform/views/filter_row.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QToolButton>

#include "modules/cash_register/views/view_parts.h"

namespace zivora::app {

FilterRow filterRow(const QStringList& labels, QWidget* parent) {
  auto* layout = new QHBoxLayout;
  auto* chips = new QButtonGroup(parent);
  for (int index = 0; index < labels.size(); ++index) {
    auto* chip = new QPushButton(labels.at(index), parent);
    chip->setProperty("variant", QStringLiteral("chip"));
    chip->setCheckable(true);
    chip->setAccessibleName(chip->text());
    chips->addButton(chip, index);
    layout->addWidget(chip);
  }
  chips->button(0)->setChecked(true);
  layout->addStretch(1);
  auto* refresh = iconButton(QStringLiteral("refresh"), QStringLiteral("Actualiser"), parent);
  layout->addWidget(refresh);
  return {layout, chips, refresh};
}

}  // namespace zivora::app
