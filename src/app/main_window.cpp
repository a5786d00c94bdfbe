#include "app/main_window.h"

namespace zivora::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Zivora Pro"));
  setGeometry(10, 10, 1280, 720);
}

}  // namespace zivora::app
