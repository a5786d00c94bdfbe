// Page tabs (document mode) that share the width of their bar, each drawing its icon and label as one group in its
// middle.
#pragma once

#include <QTabWidget>

namespace zivora {

// A tab that is wider than its icon and label would otherwise draw its icon at its leading edge
// and its label in the middle, apart; here the two stay together, mirrored whole in right-to-left
// text. The tab's text stays its accessible name.
class GroupedTabWidget : public QTabWidget {
  Q_OBJECT

 public:
  explicit GroupedTabWidget(QWidget* parent = nullptr);
};

}  // namespace zivora
