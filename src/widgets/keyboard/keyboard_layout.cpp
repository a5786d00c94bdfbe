/*
 * A fixed mapping from what a field holds to its keys; number and date fields share the numeric
 * pad, and the two text kinds leave the switch for the common return.
 */
#include "widgets/keyboard/keyboard_layout.h"

namespace zivora {

KeyboardLayout keyboardLayoutFor(KeyboardKind kind) {
  switch (kind) {
    case KeyboardKind::Phone:
      return KeyboardLayout::Phone;
    case KeyboardKind::Number:
    case KeyboardKind::DateTime:
      return KeyboardLayout::Numeric;
    case KeyboardKind::Email:
      return KeyboardLayout::Email;
    case KeyboardKind::PersonName:
      return KeyboardLayout::Alpha;
    case KeyboardKind::Text:
    case KeyboardKind::MultilineText:
      break;
  }
  return KeyboardLayout::Text;
}

}  // namespace zivora
