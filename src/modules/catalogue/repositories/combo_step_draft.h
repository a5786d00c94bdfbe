// A combo menu step as the menu editor holds it while it is typed, before it is saved.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace zivora::app {

struct ComboStepDraft {
  // Product id and extra price in dinars.
  using Option = std::pair<QString, double>;

  QString title;
  std::vector<Option> options = {};
};

}  // namespace zivora::app
