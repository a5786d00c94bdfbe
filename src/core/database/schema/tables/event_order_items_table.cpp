/*
 * Binds the EventOrderItems column list to the SQL table "event_order_items".
 */
#include "core/database/schema/tables/event_order_items_table.h"

namespace zivora {
ZV_DEFINE_TABLE(EventOrderItems, EventOrderItem, "event_order_items", ZV_EVENT_ORDER_ITEMS_COLUMNS)
}  // namespace zivora
