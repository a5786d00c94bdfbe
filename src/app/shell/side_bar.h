// The wide layout's side bar: brand header, the visible navigation items with their badges, and the user block.
#pragma once

#include <QWidget>
#include <vector>

#include "core/services/shell_page.h"

class QLabel;
class QVBoxLayout;

namespace zivora::app {

class ShellController;
class SideBarItem;
class SideBarUserBlock;

class SideBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int barWidth = 232;

  explicit SideBar(QWidget* parent = nullptr);

  void render(const ShellController& shell);
  const std::vector<SideBarItem*>& items() const { return items_; }
  SideBarUserBlock* userBlock() const { return userBlock_; }

 signals:
  void itemChosen(ShellPage page);
  void userMenuRequested();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLabel* subtitle_;
  QVBoxLayout* itemColumn_;
  std::vector<SideBarItem*> items_;
  SideBarUserBlock* userBlock_;
};

}  // namespace zivora::app
