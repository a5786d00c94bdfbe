/*
 * Defines the column array and record methods for combo_slot_options.
 */
#include "core/database/schema/tables/combo_slot_options_table.h"

namespace zivora {
ZV_DEFINE_TABLE(ComboSlotOptions, ComboSlotOption, "combo_slot_options", ZV_COMBO_SLOT_OPTIONS_COLUMNS)
}  // namespace zivora
