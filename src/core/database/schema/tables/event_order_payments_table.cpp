/*
 * Binds the EventOrderPayments column list to the SQL table "event_order_payments".
 */
#include "core/database/schema/tables/event_order_payments_table.h"

namespace zivora {
ZV_DEFINE_TABLE(EventOrderPayments, EventOrderPayment, "event_order_payments", ZV_EVENT_ORDER_PAYMENTS_COLUMNS)
}  // namespace zivora
