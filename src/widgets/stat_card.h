// One key figure of a page: an icon, the value in large bold type shrunk to fit, and its label under it; optionally tapped like a button.
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace zivora {

class StatCard : public QFrame {
  Q_OBJECT

 public:
  StatCard(const QString& label, const QString& iconName, const QColor& colour, QWidget* parent = nullptr);

  void setValue(const QString& value);
  void setLabel(const QString& label);
  // A tappable card takes the focus and answers a click, Enter or Space with `tapped`.
  void setTappable(bool tappable);

 signals:
  void tapped();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fitValue();

  QLabel* value_;
  QLabel* caption_;
  bool tappable_ = false;
};

}  // namespace zivora
