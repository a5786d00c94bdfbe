/*
 * Holds the window through a QPointer, so a destroyed window reads as not full screen.
 */
#include "app/platform/qt_window_manager.h"

namespace zivora::app {

QtWindowManager::QtWindowManager(QWidget& window) : window_(&window) {}

bool QtWindowManager::isFullScreen() const { return window_ && window_->isFullScreen(); }

void QtWindowManager::setFullScreen(bool fullScreen) {
  // Without the second test, a needless showNormal would un-maximise a maximised window.
  if (!window_ || window_->isFullScreen() == fullScreen) return;
  if (fullScreen) {
    window_->showFullScreen();
  } else {
    window_->showNormal();
  }
}

}  // namespace zivora::app
