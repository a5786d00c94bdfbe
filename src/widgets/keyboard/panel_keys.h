// The keys of the on-screen keyboard panel for a layout and the current toggles.
#pragma once

#include <QList>
#include <QString>

#include "widgets/keyboard/key.h"
#include "widgets/keyboard/keyboard_layout.h"
#include "widgets/keyboard/keyboard_state.h"

namespace zivora {

using KeyRow = QList<Key>;

// The header (title and its four keys) and the key block below it, at most `maxWidth` wide.
struct KeyBlock {
  QString title;
  KeyRow header;
  QList<KeyRow> rows;
  int maxWidth = 0;

  bool operator==(const KeyBlock& other) const = default;
};

class PanelKeys {
 public:
  static KeyBlock build(KeyboardLayout layout, const KeyboardState& state);

 private:
  static QList<KeyRow> letters(KeyboardLayout layout, const KeyboardState& state);
  static QList<KeyRow> numericPad(KeyboardLayout layout);
};

}  // namespace zivora
