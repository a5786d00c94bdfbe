// The online shop's orders: the first pages for a status filter, and the change of an order's status with the till's comment.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "core/sync/local_order.h"

namespace zivora {
class ApiService;
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

class OrderController : public QObject {
  Q_OBJECT

 public:
  static inline const QString errorTitle = QStringLiteral("Erreur");

  // Starts the first load.
  OrderController(ApiService& api, DatabaseService& database, QObject* parent = nullptr);

  // Whether the till knows the platform's address and an account token; without them nothing is asked.
  bool linked() const;
  const std::vector<LocalOrder>& orders() const { return orders_; }
  bool isLoading() const { return loading_; }
  // Why the last load failed, as the screen says it; none once a load succeeds.
  const std::optional<QString>& loadFailure() const { return loadFailure_; }
  // The status asked for; empty for every status.
  const QString& statusFilter() const { return statusFilter_; }
  bool hasMore() const { return hasMore_; }
  // How many status changes are under way.
  int updatesRunning() const { return updatesRunning_; }

  // The next page appended, or with `refresh` the first page in place of the list. Does nothing
  // while a load runs, or without `refresh` once the last page is in.
  void loadOrders(bool refresh = false);
  // Shows the first page for that status at once: a load still running for the former filter is
  // dropped when it answers.
  void setStatusFilter(const QString& status);
  // Sends the change with "Zivora Pro — " and the code of this till's last sign-in as comment (none
  // without a code);
  // the platform's answer replaces the order in the list, whatever the filter.
  void updateStatus(const QString& orderId, const QString& status);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);
  void succeeded(const QString& title, const QString& message);

 private:
  void fetch(bool refresh);

  ApiService& api_;
  DatabaseService& database_;
  std::vector<LocalOrder> orders_;
  bool loading_ = false;
  std::optional<QString> loadFailure_;
  QString statusFilter_;
  int page_ = 1;
  bool hasMore_ = true;
  // Numbers the loads, so that only the newest one's answer is kept.
  quint64 newestLoad_ = 0;
  int updatesRunning_ = 0;
};

}  // namespace zivora::app
