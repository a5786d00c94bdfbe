// A one-line label that cuts its text with an ellipsis when it is too long for its width.
#pragma once

#include <QLabel>

namespace zivora::app {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zivora::app
