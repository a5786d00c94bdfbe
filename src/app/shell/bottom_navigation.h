// The narrow layout's bottom navigation bar: one destination per visible item.
#pragma once

#include <QWidget>
#include <vector>

#include "core/services/shell_page.h"

class QHBoxLayout;
class QScrollArea;

namespace zivora::app {

class BottomNavDestination;
class ShellController;

class BottomNavigation : public QWidget {
  Q_OBJECT

 public:
  static constexpr int barHeight = 64;

  explicit BottomNavigation(QWidget* parent = nullptr);

  // The selected destination is the current item's, the first when no item shows the current page.
  void render(const ShellController& shell);
  const std::vector<BottomNavDestination*>& destinations() const { return destinations_; }

 signals:
  void itemChosen(ShellPage page);

 private:
  void revealSelected();

  QScrollArea* scroll_;
  QHBoxLayout* row_;
  std::vector<BottomNavDestination*> destinations_;
};

}  // namespace zivora::app
