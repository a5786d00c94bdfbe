// The card that launches a pager: the service, the order number typed or tapped on a keypad, and the QR card of the pager shown last.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zivora {
class TintedChip;
}

namespace zivora::app {

class BipperController;

class BipperLauncher : public QWidget {
  Q_OBJECT

 public:
  explicit BipperLauncher(BipperController& controller, QWidget* parent = nullptr);

  QLineEdit* orderNumber() const { return orderNumber_; }
  void render();

 private:
  void press(const QString& key);
  void launch();

  BipperController& controller_;
  QPushButton* dineIn_;
  QPushButton* takeaway_;
  QLineEdit* orderNumber_;
  QPushButton* launch_;
  QWidget* qrCard_;
  QLabel* qrTitle_;
  TintedChip* qrService_;
  QLabel* qrImage_;
};

}  // namespace zivora::app
