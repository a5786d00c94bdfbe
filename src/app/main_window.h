#pragma once

#include <QMainWindow>

namespace zivora::app {

// The program's one top-level window: "Zivora Pro", 1280×720 at (10, 10) in logical units.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace zivora::app
