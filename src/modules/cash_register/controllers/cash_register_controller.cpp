#include "modules/cash_register/controllers/cash_register_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/utils/amount_parser.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/controllers/close_count.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

struct Loaded {
  std::optional<CashSummary> summary;
  std::vector<CashSession> history;
  std::vector<CashSession> otherTills;
  QStringList connectedStations;
};

void logFailure(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[CASH] %1 failed: %2").arg(what, clippedText(failure));
}

}  // namespace

CashRegisterController::CashRegisterController(CashRegisterService& cashRegister, DatabaseService& database,
                                               QObject* parent)
    : QObject(parent), cashRegister_(cashRegister), database_(database) {}

QString CashRegisterController::station() const { return cashRegister_.station(); }

void CashRegisterController::load() {
  const quint64 load = ++loads_;
  loading_ = true;
  emit changed();
  runInBackground(
      this,
      [&cashRegister = cashRegister_, &database = database_] {
        Loaded loaded;
        if (const std::optional<CashSession> session = cashRegister.reload()) {
          loaded.summary = cashRegister.summary(*session);
        }
        loaded.history = cashRegister.history();
        loaded.otherTills = cashRegister.otherOpenTills();
        loaded.connectedStations = database.connectedStations();
        return loaded;
      },
      [this, load](const Loaded& loaded) {
        if (load != loads_) return;
        summary_ = loaded.summary;
        closedSessions_.clear();
        for (const CashSession& session : loaded.history) {
          if (session.closedAt) closedSessions_.push_back(session);
        }
        otherTills_ = loaded.otherTills;
        connectedStations_ = loaded.connectedStations;
        loading_ = false;
        emit changed();
      },
      [](const QString& failure) { logFailure(QStringLiteral("Loading the cash register"), failure); });
}

void CashRegisterController::suggestFloat(QObject* receiver, std::function<void(double)> done) {
  // An unknown float only leaves the field at 0.
  runInBackground(
      receiver, [&cashRegister = cashRegister_] { return cashRegister.suggestedFloat(); }, done,
      [done](const QString& failure) {
        logFailure(QStringLiteral("Reading the suggested float"), failure);
        done(0);
      });
}

void CashRegisterController::open(double openingFloat, QObject* receiver, std::function<void()> done, Failed failed) {
  runInBackground(
      receiver,
      [&cashRegister = cashRegister_, openingFloat, by = cashRegister_.signedInUser()] {
        return cashRegister.open(openingFloat, by);
      },
      [done = std::move(done)](const CashSession&) { done(); },
      [failed = std::move(failed)](const QString& failure) {
        logFailure(QStringLiteral("Opening the cash register"), failure);
        failed(failure);
      });
}

void CashRegisterController::close(const CloseCount& count, QObject* receiver,
                                   std::function<void(const CashSummary&)> done, Failed failed) {
  runInBackground(
      receiver,
      [&cashRegister = cashRegister_, notes = count.notes(), counted = count.counted(), kept = count.kept(),
       by = cashRegister_.signedInUser()] { return cashRegister.close(notes, counted, kept, by); },
      std::move(done),
      [failed = std::move(failed)](const QString& failure) {
        logFailure(QStringLiteral("Closing the cash register"), failure);
        failed(failure);
      });
}

void CashRegisterController::addMovement(const QString& type, const QString& reasonText, const QString& amountText) {
  const std::optional<double> amount = parseAmount(amountText);
  if (!amount || *amount <= 0) {
    showError(movementTitle, invalidMovementAmount);
    return;
  }
  const bool in = type == QLatin1String("in");
  const QString trimmed = reasonText.trimmed();
  const QString reason = !trimmed.isEmpty() ? trimmed : in ? QStringLiteral("Entrée") : QStringLiteral("Sortie");
  runInBackground(
      this,
      [&cashRegister = cashRegister_, type, reason, amount = *amount, by = cashRegister_.signedInUser()] {
        cashRegister.addMovement(type, reason, amount, by);
        return true;
      },
      [this](bool) { load(); },
      [](const QString& failure) {
        logFailure(QStringLiteral("Recording a cash movement"), failure);
        showError(movementTitle, QStringLiteral("Mouvement non enregistré : ") + clippedText(failure));
      });
}

void CashRegisterController::deleteMovement(const QString& movementId) {
  runInBackground(
      this,
      [&cashRegister = cashRegister_, movementId] {
        cashRegister.deleteMovement(movementId);
        return true;
      },
      [this](bool) { load(); },
      [](const QString& failure) { logFailure(QStringLiteral("Deleting a cash movement"), failure); });
}

void CashRegisterController::summaryOf(const CashSession& session, QObject* receiver,
                                       std::function<void(const CashSummary&)> done) {
  runInBackground(
      receiver, [&cashRegister = cashRegister_, session] { return cashRegister.summary(session); }, std::move(done),
      [](const QString& failure) { logFailure(QStringLiteral("Counting a cash session"), failure); });
}

}  // namespace zivora::app
