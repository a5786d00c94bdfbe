// A horizontal bar filled from the start of its width to a share of it, over an optional track.
#pragma once

#include <QColor>
#include <QWidget>

namespace zivora::app {

class ShareBar : public QWidget {
  Q_OBJECT

 public:
  // `share` from 0 to 1; an invalid `track` draws none.
  ShareBar(double share, const QColor& fill, int height, const QColor& track = {}, QWidget* parent = nullptr);

  double share() const { return share_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double share_;
  QColor fill_;
  QColor track_;
};

}  // namespace zivora::app
