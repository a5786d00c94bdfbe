// The combo menus as the till reads them: the steps of a menu, each with the products the customer may pick.
#pragma once

#include <QString>
#include <vector>

#include "core/database/schema/tables/combo_slot_options_table.h"
#include "core/database/schema/tables/combo_slots_table.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora::app {

// One product offered at a step, with what it adds to the menu's price.
struct ComboChoice {
  ComboSlotOption option;
  Product product;
};

struct ComboStep {
  ComboSlot slot;
  // In the order they were stored; a step whose products are all gone has none.
  std::vector<ComboChoice> choices;
};

// Implemented by the catalogue's combo repository, which hands it to the till's screens; without it a combo
// product is sold as a plain product. Blocks until answered and may run on any thread; database
// failures reach the caller.
class ComboMenus {
 public:
  virtual ~ComboMenus() = default;

  // By sort order; empty when the menu has no step.
  virtual std::vector<ComboStep> stepsOf(const QString& comboId) const = 0;
};

}  // namespace zivora::app
