// The steps of combo menus and the products each step offers; local to the shop's database, never sent to the platform.
#pragma once

#include <QString>
#include <vector>

#include "modules/pos/repositories/combo_menus.h"
#include "modules/catalogue/repositories/combo_step_draft.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless, and the till's combo menus; every call fetches the open database when it runs and fails with
// StateError("Database not initialized") while none is open. Blocking; any thread.
class ComboRepository : public ComboMenus {
 public:
  explicit ComboRepository(DatabaseService& database);

  // The menu's steps by sort order, each with its choices in the order they were saved; an option
  // whose product is gone is dropped (its step stays, maybe with no choice). Empty for no step.
  std::vector<ComboStep> stepsOf(const QString& comboId) const override;
  // Replaces the whole menu in one transaction: every step and option gets a new id, steps with a
  // blank title or no option are left out (their position still counts in the sort order), and
  // the product's `is_combo` says whether any step given has an option. A failure leaves the
  // previous menu and flag as they were.
  void saveSteps(const QString& comboId, const std::vector<ComboStepDraft>& steps) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
