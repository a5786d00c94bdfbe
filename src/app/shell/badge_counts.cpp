/*
 * Gathers the shell's counts into one value, the debts first and the event orders only if asked.
 */
#include "app/shell/badge_counts.h"

#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "modules/event_orders/repositories/event_order_attention.h"

namespace zivora::app {

BadgeCounts BadgeCounts::read(const DatabaseService& database, bool eventOrdersOn, const QDateTime& now) {
  BadgeCounts counts;
  const UnpaidDebtCounts debts = database.getUnpaidDebtCounts();
  counts.customerDebts = debts.customers;
  counts.supplierDebts = debts.suppliers;
  if (eventOrdersOn) {
    // Only this count is guarded: when it throws, eventOrders stays 0 and the debt counts already
    // read are still returned.
    try {
      counts.eventOrders = EventOrderAttention::count(*database.db(), now);
    } catch (const std::exception& failure) {
      qWarning().noquote() << "[SHELL] Event orders not counted:" << failure.what();
    }
  }
  return counts;
}

}  // namespace zivora::app
