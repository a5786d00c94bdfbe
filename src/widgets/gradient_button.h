// The wide main button of the pages outside the shell: brand gradient, icon and label, busy state.
#pragma once

#include <QAbstractButton>
#include <QString>

namespace zivora {

class BusySpinner;

// Takes taps only while it has an action and is not busy. Drawn at full opacity when it takes
// taps or is busy, else at 0.6; while busy a white spinner replaces icon and label.
class GradientButton : public QAbstractButton {
  Q_OBJECT

 public:
  GradientButton(const QString& label, const QString& iconName, QWidget* parent = nullptr);

  // Whether the page gave the button something to do (its `clicked` is connected to it).
  void setHasAction(bool hasAction);
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }
  qreal opacity() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  QString iconName_;
  bool hasAction_ = true;
  bool loading_ = false;
  BusySpinner* spinner_;
};

}  // namespace zivora
