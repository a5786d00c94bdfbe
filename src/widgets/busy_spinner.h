// A small spinning progress ring, shown while something runs.
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace zivora {

// Turns only while visible.
class BusySpinner : public QWidget {
  Q_OBJECT

 public:
  BusySpinner(int diameter, qreal strokeWidth, const QColor& color, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int diameter_;
  qreal strokeWidth_;
  QColor color_;
  QVariantAnimation turn_;
};

}  // namespace zivora
