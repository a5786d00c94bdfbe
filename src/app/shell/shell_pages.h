// The indexes of the main shell's pages that the shell itself names.
#pragma once

namespace zivora::app {

struct ShellPages {
  static constexpr int count = 22;
  static constexpr int till = 2;
  static constexpr int rentals = 16;
  static constexpr int cashRegister = 17;
};

}  // namespace zivora::app
