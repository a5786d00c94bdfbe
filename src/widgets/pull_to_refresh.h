// Pulling a scrolling list down past its top asks for it to be loaded again, as on a touch screen.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <optional>

class QAbstractScrollArea;

namespace zivora {

// Watches the area's viewport: a press at the top followed by a drag of `threshold` pixels down, or wheel turns
// upwards that add up to three notches while the list is already at its top, emit `pulled` once.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  static constexpr int threshold = 72;

  // Owned by `area`.
  explicit PullToRefresh(QAbstractScrollArea* area);

 signals:
  void pulled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool atTop() const;

  QAbstractScrollArea* area_;
  // Where a press at the top started; none while no pull is under way.
  std::optional<QPoint> pressedAt_;
  int wheel_ = 0;
  QElapsedTimer lastWheel_;
};

}  // namespace zivora
