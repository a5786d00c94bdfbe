// The virtual pager screen: launching pagers and following the platform's queue, or the notice to link the account.
#pragma once

#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;

namespace zivora::app {

class BipperController;
class BipperLauncher;
class BipperQueueView;

class BipperPage : public QWidget {
  Q_OBJECT

 public:
  // Opens an address in the browser; false when it could not.
  using OpenAddress = std::function<bool(const QString&)>;

  BipperPage(BipperController& controller, OpenAddress openAddress, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  // Side by side from 900 wide, else one column.
  void fitColumns();
  void openScreen();
  void copyTabletLink();

  BipperController& controller_;
  OpenAddress openAddress_;
  QStackedWidget* stack_;
  QStackedWidget* body_;
  QLabel* error_;
  QBoxLayout* columns_;
  QScrollArea* launcherScroll_;
  BipperLauncher* launcher_;
  BipperQueueView* queue_;
};

}  // namespace zivora::app
