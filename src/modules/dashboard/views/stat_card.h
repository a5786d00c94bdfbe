// One figure of the dashboard: an icon, the value in large bold type shrunk to fit, and its label under it.
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace zivora::app {

class StatCard : public QFrame {
  Q_OBJECT

 public:
  StatCard(const QString& label, const QString& iconName, const QColor& colour, QWidget* parent = nullptr);

  void setValue(const QString& value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitValue();

  QLabel* value_;
};

}  // namespace zivora::app
