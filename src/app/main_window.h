// The program's one top-level window: "Zivora Pro", 1280×720 at (10, 10) in logical units.
#pragma once

#include <QMainWindow>
#include <QRect>

namespace zivora::app {

// Logical units: Qt scales them to the monitor's DPI (1600×900 at 125 %).
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  static inline const QRect placement{10, 10, 1280, 720};

  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace zivora::app
