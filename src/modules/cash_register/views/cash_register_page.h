// The cash register screen: this till's session with its expected cash and movements, the other tills and the closed sessions.
#pragma once

#include <QWidget>
#include <vector>

#include "modules/cash_register/controllers/z_report_controller.h"
#include "modules/cash_register/repositories/cash_summary.h"

class QScrollArea;

namespace zivora {

class DatabaseService;
class ListBody;

namespace app {

class CashRegisterController;
class CashRegisterService;

// Made anew at each visit by the shell; loads when it is first shown and after each action.
class CashRegisterPage : public QWidget {
  Q_OBJECT

 public:
  CashRegisterPage(CashRegisterService& cashRegister, DatabaseService& database, ZReportController::RawPrint printRaw,
                   QWidget* parent = nullptr);

  CashRegisterController& controller() const { return *controller_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  QWidget* closedCard(QWidget* parent) const;
  QWidget* sessionBand(const CashSummary& summary, QWidget* parent);
  QWidget* movementsSection(const CashSummary& summary, QWidget* parent);
  QWidget* connectedSection(QWidget* parent) const;
  // One row per session, or `whenNone` when there is none.
  QWidget* sessionsSection(const QString& title, const std::vector<CashSession>& sessions, const QString& whenNone,
                           QWidget* parent);

  void openSession();
  void closeSession(const CashSummary& summary);
  void recordMovement(const QString& type);
  void showReport(const CashSummary& summary);

  DatabaseService& database_;
  ZReportController::RawPrint printRaw_;
  CashRegisterController* controller_;
  QScrollArea* scroll_;
  ListBody* body_;
  bool loadedOnce_ = false;
};

}  // namespace app
}  // namespace zivora
