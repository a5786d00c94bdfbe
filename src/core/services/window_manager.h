// Full-screen control of the program's main window.
#pragma once

namespace zivora {

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  virtual bool isFullScreen() const = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
};

}  // namespace zivora
