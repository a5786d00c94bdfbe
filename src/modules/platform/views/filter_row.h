// The filter line of a platform tab: exclusive chips, the first one checked, then "Actualiser" at the far end.
#pragma once

#include <QStringList>

class QButtonGroup;
class QHBoxLayout;
class QToolButton;
class QWidget;

namespace zivora::app {

struct FilterRow {
  QHBoxLayout* layout;
  // The chips' ids are their places in the labels.
  QButtonGroup* chips;
  QToolButton* refresh;
};

FilterRow filterRow(const QStringList& labels, QWidget* parent);

}  // namespace zivora::app
