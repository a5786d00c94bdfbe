// The four carts of the till side by side: each one's total and customer, the active one highlighted; a tap switches to it.
#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QPushButton;

namespace zivora {
class ElidedLabel;
}

namespace zivora::app {

class PosController;

class SessionBar : public QFrame {
  Q_OBJECT

 public:
  explicit SessionBar(PosController& pos, QWidget* parent = nullptr);

  QPushButton* tile(int index) const { return tiles_[size_t(index)].button; }
  // What tile i shows: its total ("" for an empty cart).
  QString tileTotal(int index) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  PosController& pos_;
  struct Tile {
    QPushButton* button = nullptr;
    QLabel* total = nullptr;
    ElidedLabel* customer = nullptr;
    QLabel* plus = nullptr;
  };
  std::array<Tile, 4> tiles_{};
};

}  // namespace zivora::app
