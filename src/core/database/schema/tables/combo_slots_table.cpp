/*
 * Defines the column array and record methods for combo_slots.
 */
#include "core/database/schema/tables/combo_slots_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ComboSlots, ComboSlot, "combo_slots", ZV_COMBO_SLOTS_COLUMNS)
}  // namespace zivora
