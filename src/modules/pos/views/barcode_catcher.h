// Tells a barcode scanner from a person at the keyboard: a code typed faster than a hand can, ended by Enter, goes to the till whichever of its controls has the focus.
#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zivora::app {

// Watches the keys typed into the controls of `till` (but not into `own`, the field that takes
// codes itself) while no dialog is open. Printable keys are held back while they come less than
// `gapMs` apart; Enter after at least `minLength` of them hands the code to `scanned`, and nothing
// reaches the control. Otherwise the held keys go on to the control they were typed into, as a
// person typed them.
class BarcodeCatcher : public QObject {
  Q_OBJECT

 public:
  static constexpr int gapMs = 35;
  static constexpr int minLength = 3;

  BarcodeCatcher(QWidget* till, QWidget* own, std::function<void(const QString&)> scanned, QObject* parent = nullptr);
  ~BarcodeCatcher() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Held {
    QPointer<QObject> target;
    std::unique_ptr<QKeyEvent> key;
  };
  // The held keys go to their controls.
  void release();

  QPointer<QWidget> till_;
  QPointer<QWidget> own_;
  std::function<void(const QString&)> scanned_;
  QString code_;
  std::vector<Held> held_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  QTimer pause_;
  bool replaying_ = false;
};

}  // namespace zivora::app
