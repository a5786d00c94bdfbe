#include "widgets/grouped_tab_widget.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace zivora {
namespace {

class GroupedTabBar : public QTabBar {
 public:
 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    for (int index = 0; index < count(); ++index) {
      QStyleOptionTab tab;
      initStyleOption(&tab, index);
      painter.drawControl(QStyle::CE_TabBarTabShape, tab);
      // The label drawn within the tab's own width, as a tab that does not share the bar is.
      const int own = std::min(tab.rect.width(), tabSizeHint(index).width());
      tab.rect.adjust((tab.rect.width() - own) / 2, 0, -(tab.rect.width() - own + 1) / 2, 0);
      painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
    }
  }
};

}  // namespace

GroupedTabWidget::GroupedTabWidget(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new GroupedTabBar);
  setDocumentMode(true);
  // After the document mode, which would have the tabs keep their own width.
  tabBar()->setExpanding(true);
}

}  // namespace zivora
