/*
 * Opens the till page with the chosen bill loaded, or with an empty cart set to eat-in for the
 * chosen table.
 */
#include "modules/tables/controllers/till_hand_over.h"

#include "core/services/shell_hooks.h"
#include "modules/pos/controllers/pos_controller.h"

namespace zivora::app {

TillHandOver::TillHandOver(PosController& till, const ShellHooks& hooks, QObject* parent)
    : QObject(parent), till_(till), hooks_(hooks) {}

void TillHandOver::openAtTill(const std::optional<TabView>& tab, const std::optional<DiningTable>& table) {
  if (tab) {
    till_.openTab(tab->tab.id);
  } else {
    if (!till_.active().items.empty()) {
      int free = -1;
      // `free < 0` stops the search at the first empty cart: with lines in carts 0 and 1 only,
      // `free` ends at 2.
      for (int i = 0; i < PosController::cartCount && free < 0; ++i) {
        if (till_.sessions()[size_t(i)].items.empty()) free = i;
      }
      if (free < 0) {
        emit failed(busyTitle, busyMessage);
        return;
      }
      till_.switchSession(free);
    }
    till_.setConsumptionType(PosSession::eatIn);
    till_.setTable(table);
  }
  hooks_.showPosPage();
}

}  // namespace zivora::app
