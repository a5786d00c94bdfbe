// The program's one top-level window: "Zivora Pro", 1280×720 at (10, 10) in logical units, within the screen it opens on.
#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QRect>

namespace zivora::app {

// Logical units: Qt scales them to the monitor's DPI (1600×900 at 125 %).
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // From the top-left corner of the screen's free area (the screen less its task bars).
  static inline const QRect placement{10, 10, 1280, 720};

  explicit MainWindow(QWidget* parent = nullptr);

  // The window's geometry on a screen whose free area is `available`, `frame` being its title bar and borders: the
  // placement where it stands whole there with its frame, else moved and shrunk the least that brings it in.
  static QRect placedWithin(const QRect& available, const QMargins& frame);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
};

}  // namespace zivora::app
