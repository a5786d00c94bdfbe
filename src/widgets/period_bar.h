// The row of choice chips that picks a report's period: five presets and a custom range of days.
#pragma once

#include <QList>
#include <QWidget>

#include "core/utils/period.h"

class QLabel;

namespace zivora {

class PeriodChip;

// Shows the period its owner gives it and never changes it by itself: a chip sends `changed`
// with the chosen period, and the owner stores it and calls `setPeriod`. Unless the period is a
// custom one, its label follows the chips in small grey text; `trailing` (optional) ends the row.
class PeriodBar : public QWidget {
  Q_OBJECT

 public:
  explicit PeriodBar(const Period& period, QWidget* trailing = nullptr, QWidget* parent = nullptr);

  void setPeriod(const Period& period);
  const Period& period() const { return period_; }

 signals:
  void changed(const zivora::Period& period);

 private:
  void showPeriod();
  // Opens the range picker over the window; confirming sends `changed`, cancelling nothing.
  void custom();

  Period period_;
  QList<PeriodChip*> presetChips_;
  PeriodChip* customChip_;
  QLabel* label_;
};

}  // namespace zivora
