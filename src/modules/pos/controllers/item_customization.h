// What the combo and extras dialogs answer for a product being added: its details text, its supplement and its combo choices, or that the dialog was closed.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/database/menu_choice.h"

namespace zivora::app {

class ItemCustomization {
 public:
  explicit ItemCustomization(std::optional<QString> details = {}, double extraPrice = 0,
                             std::vector<MenuChoice> choices = {});

  // The answer of a dialog closed without adding: nothing is added. An empty customisation that a
  // dialog's add button builds is not this one.
  static ItemCustomization dismissed();

  const std::optional<QString>& details() const { return details_; }
  // Added to the unit price.
  double extraPrice() const { return extraPrice_; }
  const std::vector<MenuChoice>& choices() const { return choices_; }

  bool isDismissed() const { return dismissed_; }
  // No details text, no supplement and no choice: the product is added as a plain line.
  bool isEmpty() const;

 private:
  std::optional<QString> details_;
  double extraPrice_ = 0;
  std::vector<MenuChoice> choices_;
  bool dismissed_ = false;
};

}  // namespace zivora::app
