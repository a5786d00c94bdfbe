/*
 * Builds a dialog's answer; a dismissed one holds no content, so isEmpty() is true of it as well
 * and callers must test isDismissed() first.
 */
#include "modules/pos/controllers/item_customization.h"

namespace zivora::app {

ItemCustomization::ItemCustomization(std::optional<QString> details, double extraPrice, std::vector<MenuChoice> choices)
    : details_(std::move(details)), extraPrice_(extraPrice), choices_(std::move(choices)) {}

ItemCustomization ItemCustomization::dismissed() {
  ItemCustomization closed;
  closed.dismissed_ = true;
  return closed;
}

bool ItemCustomization::isEmpty() const {
  return (!details_ || details_->isEmpty()) && extraPrice_ == 0 && choices_.empty();
}

}  // namespace zivora::app
