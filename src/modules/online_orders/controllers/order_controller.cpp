#include "modules/online_orders/controllers/order_controller.h"

#include <QDebug>
#include <algorithm>
#include <stdexcept>

#include "core/database/database_service.h"
#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "platform_client/when_finished.h"

namespace zivora::app {

namespace {

// The answer of a finished platform call; its failure, or a call cancelled before it answered, is thrown.
template <typename T>
T answerOf(QFuture<T>& answer) {
  answer.waitForFinished();
  if (answer.isCanceled() || answer.resultCount() == 0) throw std::runtime_error("request cancelled");
  return answer.result();
}

QString failureText(const std::exception& failure) { return clippedText(QString::fromUtf8(failure.what())); }

}  // namespace

OrderController::OrderController(ApiService& api, DatabaseService& database, QObject* parent)
    : QObject(parent), api_(api), database_(database) {
  loadOrders();
}

bool OrderController::linked() const { return api_.isConfigured(); }

void OrderController::loadOrders(bool refresh) {
  if (loading_ || (!refresh && !hasMore_)) return;
  fetch(refresh);
}

void OrderController::setStatusFilter(const QString& status) {
  statusFilter_ = status;
  emit changed();
  fetch(true);
}

void OrderController::fetch(bool refresh) {
  // Without a link the request could only fail, and the page already says why.
  if (!linked()) return;
  loading_ = true;
  if (refresh) {
    page_ = 1;
    hasMore_ = true;
  }
  const quint64 load = ++newestLoad_;
  emit changed();
  whenFinished(this, api_.getOrders(page_, statusFilter_), [this, load, refresh](QFuture<LocalOrderPage> answer) {
    if (load != newestLoad_) return;
    loading_ = false;
    try {
      LocalOrderPage received = answerOf(answer);
      if (refresh) orders_.clear();
      std::ranges::move(received.data, std::back_inserter(orders_));
      hasMore_ = received.currentPage < received.lastPage;
      page_ = received.currentPage + 1;
      loadFailure_.reset();
    } catch (const std::exception& failure) {
      qWarning().noquote() << "[ORDER] loadOrders error: " + failureText(failure);
      loadFailure_ = QStringLiteral("Impossible de charger les commandes");
      emit failed(errorTitle, *loadFailure_);
    }
    emit changed();
  });
}

void OrderController::updateStatus(const QString& orderId, const QString& status) {
  // A setting of this till alone: the sign-in keeps it in the till's own store, read from memory
  // without the database.
  const QString employeeCode = database_.getSetting(QStringLiteral("employee_code")).value_or(QString());
  ++updatesRunning_;
  emit changed();
  whenFinished(this, api_.updateOrderStatus(orderId, status, employeeCode),
               [this, orderId](QFuture<LocalOrder> answer) {
                 --updatesRunning_;
                 try {
                   const LocalOrder updated = answerOf(answer);
                   // An answer without the order (or with another one) leaves the list as it is.
                   if (updated.id == orderId) {
                     const auto shown = std::ranges::find(orders_, orderId, &LocalOrder::id);
                     if (shown != orders_.end()) *shown = updated;
                   }
                   emit succeeded(QStringLiteral("Succès"), QStringLiteral("Statut mis à jour"));
                 } catch (const std::exception& failure) {
                   qWarning().noquote() << "[ORDER] updateStatus error: " + failureText(failure);
                   emit failed(errorTitle, QStringLiteral("Impossible de modifier le statut"));
                 }
                 emit changed();
               });
}

}  // namespace zivora::app
