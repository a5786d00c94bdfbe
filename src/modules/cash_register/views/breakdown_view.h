// How the expected cash of a session is made up, row by row, with the sales that stay out of the drawer.
#pragma once

#include <QWidget>

#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora::app {

class BreakdownView : public QWidget {
  Q_OBJECT

 public:
  explicit BreakdownView(const CashSummary& summary, QWidget* parent = nullptr);
};

}  // namespace zivora::app
