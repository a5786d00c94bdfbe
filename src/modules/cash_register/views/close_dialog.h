// The closing of this till's session: the drawer counted by banknote and coin or as one total, the gap, the amount left for tomorrow and a remark.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "modules/cash_register/controllers/close_count.h"
#include "modules/cash_register/repositories/cash_summary.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zivora {

class AmountField;

namespace app {

class CashRegisterController;

// Writes first: it closes only once the session is closed, with that session's summary; a
// failure is shown and everything typed stays.
class CloseDialog : public QDialog {
  Q_OBJECT

 public:
  CloseDialog(CashRegisterController& controller, const CashSummary& summary, QWidget* parent = nullptr);

  const CloseCount& count() const { return count_; }
  // The closed session's summary once the closing succeeded.
  const std::optional<CashSummary>& closed() const { return closed_; }

 signals:
  void sessionClosed(const CashSummary& summary);

 private:
  void setMode(CloseCount::Mode mode);
  void renderFigures();
  void submit();

  CashRegisterController& controller_;
  CloseCount count_;
  std::optional<CashSummary> closed_;
  QPushButton* byPiece_;
  QPushButton* byTotal_;
  QStackedWidget* modes_;
  QLabel* counted_;
  QLabel* gap_;
  QPushButton* cancel_;
  QPushButton* close_;
};

}  // namespace app
}  // namespace zivora
