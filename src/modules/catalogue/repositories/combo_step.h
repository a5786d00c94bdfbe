// One step of a combo menu as the till shows it: the step and the products offered, each with its option row.
#pragma once

#include <vector>

#include "core/database/schema/tables/combo_slot_options_table.h"
#include "core/database/schema/tables/combo_slots_table.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

struct ComboChoice {
  ComboSlotOption option;
  Product product;
};

struct ComboStep {
  ComboSlot slot;
  std::vector<ComboChoice> choices;
};

}  // namespace zivora::app
