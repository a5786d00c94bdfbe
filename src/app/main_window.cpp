#include "app/main_window.h"

#include "config/app_constants.h"
#include "widgets/app_icon.h"

namespace zivora::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(AppConstants::appName);
  setWindowIcon(QIcon(AppIcon::logo(256)));
  setGeometry(placement);
}

}  // namespace zivora::app
