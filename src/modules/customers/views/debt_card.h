// One debt of the customer details dialog as a card: its amount, date, status, progress and what remains; a tap picks it.
#pragma once

#include <QFrame>

#include "core/database/app_database.h"

class QProgressBar;

namespace zivora::app {

class DebtCard : public QFrame {
  Q_OBJECT

 public:
  DebtCard(const CustomerDebt& debt, QWidget* parent = nullptr);

  // The picked card stands out: a tint, a thicker accent border and a shadow that grows in.
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  // Green for a debt marked paid, orange otherwise; full at paid ÷ amount, empty for an amount of 0 or less.
  static QProgressBar* progressBar(const CustomerDebt& debt, QWidget* parent);

 signals:
  void tapped();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool selected_ = false;
};

}  // namespace zivora::app
