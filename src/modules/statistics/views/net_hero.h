// The head of the statistics: the period's net result against the previous period, its margin and its four parts.
#pragma once

#include <QFrame>

class QLabel;

namespace zivora::app {

struct PeriodFigures;

class NetHero : public QFrame {
  Q_OBJECT

 public:
  explicit NetHero(QWidget* parent = nullptr);

  void setFigures(const PeriodFigures& current, const PeriodFigures& previous);
  // A loss turns the block red to orange.
  bool showsLoss() const { return loss_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void retranslate();

  QLabel* caption_;
  QLabel* partCaptions_[4];
  QLabel* net_;
  QLabel* delta_;
  QLabel* period_;
  QLabel* margin_;
  QLabel* parts_[4];
  bool loss_ = false;
};

}  // namespace zivora::app
