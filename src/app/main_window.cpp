#include "app/main_window.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "config/app_constants.h"
#include "widgets/app_icon.h"

namespace zivora::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(AppConstants::appName);
  setWindowIcon(QIcon(AppIcon::logo(256)));
  setGeometry(placement);
}

QRect MainWindow::placedWithin(const QRect& available, const QMargins& frame) {
  QRect framed = placement.translated(available.topLeft()).marginsAdded(frame);
  framed.setSize(framed.size().boundedTo(available.size()));
  // Its title bar on the screen too: the frame's top-left corner is kept within the area.
  framed.moveTo(std::clamp(framed.left(), available.left(), available.left() + available.width() - framed.width()),
                std::clamp(framed.top(), available.top(), available.top() + available.height() - framed.height()));
  return framed.marginsRemoved(frame);
}

void MainWindow::showEvent(QShowEvent* event) {
  // Placed once, when it first opens: its screen and its frame are known once its native window exists.
  if (!placed_ && windowHandle()) {
    placed_ = true;
    setGeometry(placedWithin(screen()->availableGeometry(), windowHandle()->frameMargins()));
  }
  QMainWindow::showEvent(event);
}

}  // namespace zivora::app
