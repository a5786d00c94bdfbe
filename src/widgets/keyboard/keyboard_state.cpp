/*
 * The two changes that involve several flags or depend on one; the plain toggles are in the
 * header.
 */
#include "widgets/keyboard/keyboard_state.h"

namespace zivora {

void KeyboardState::focusMoved(bool toField, bool autoOpen) {
  shift_ = false;
  symbols_ = false;
  if (!toField) {
    open_ = false;
  } else if (autoOpen) {
    open_ = true;
  }
}

void KeyboardState::textInserted() {
  if (shift_ && !symbols_) {
    shift_ = false;
  }
}

}  // namespace zivora
