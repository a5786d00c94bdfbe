// Full-screen control over the program's main window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/services/window_manager.h"

namespace zivora::app {

class QtWindowManager : public WindowManager {
 public:
  explicit QtWindowManager(QWidget& window);

  // Both do nothing once the window is gone.
  bool isFullScreen() const override;
  void setFullScreen(bool fullScreen) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace zivora::app
