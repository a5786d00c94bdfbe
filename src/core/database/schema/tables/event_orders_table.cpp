/*
 * Binds the EventOrders column list to the SQL table "event_orders".
 */
#include "core/database/schema/tables/event_orders_table.h"

namespace zivora {
ZV_DEFINE_TABLE(EventOrders, EventOrder, "event_orders", ZV_EVENT_ORDERS_COLUMNS)
}  // namespace zivora
