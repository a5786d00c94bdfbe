// One key of the on-screen keyboard: what it shows, what it does and how much of its row it takes.
#pragma once

#include <QString>

namespace zivora {

enum class KeyAction { Insert, Backspace, Clear, Enter, Next, CursorLeft, CursorRight, Shift, Symbols, Language, Close };

// A text key has a `label`, an icon key an `icon` (an AppIcon name) and a `semanticLabel`.
// A key with a fixed `width` (logical pixels) ignores `flex`, its share of the row's width.
struct Key {
  KeyAction action = KeyAction::Insert;
  QString label{};
  QString icon{};
  QString semanticLabel{};
  // What an Insert key types.
  QString text{};
  int flex = 1;
  int width = 0;
  bool big = false;
  bool accent = false;
  bool active = false;

  QString accessibleName() const { return semanticLabel.isEmpty() ? label : semanticLabel; }

  bool operator==(const Key& other) const = default;
};

}  // namespace zivora
