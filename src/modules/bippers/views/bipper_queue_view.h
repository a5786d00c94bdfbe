// The pager queue card: the current pagers with their actions, then the recent ones still awaiting pickup or handed over.
#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zivora {
struct Bipper;
}

namespace zivora::app {

class BipperController;

class BipperQueueView : public QWidget {
  Q_OBJECT

 public:
  explicit BipperQueueView(BipperController& controller, QWidget* parent = nullptr);

  void render();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* currentTile(const Bipper& bipper);
  QWidget* closedTile(const Bipper& bipper);
  // After "Oui, annuler" only.
  void confirmCancel(const Bipper& bipper);

  BipperController& controller_;
  QLabel* hint_;
  QLabel* count_;
  QVBoxLayout* list_;
};

}  // namespace zivora::app
