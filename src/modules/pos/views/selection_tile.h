// A selectable card of the till's customisation dialogs: a title, a subtitle and a count shown in a badge once above 0.
#pragma once

#include <QAbstractButton>
#include <QTimer>

namespace zivora::app {

// A tap emits clicked(); holding the finger down (or a right click) emits longPressed() instead.
class SelectionTile : public QAbstractButton {
  Q_OBJECT

 public:
  SelectionTile(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  void setCount(int count);
  int count() const { return count_; }
  const QString& subtitle() const { return subtitle_; }

  QSize sizeHint() const override;

 signals:
  void longPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString subtitle_;
  int count_ = 0;
  QTimer hold_;
  bool held_ = false;
};

}  // namespace zivora::app
