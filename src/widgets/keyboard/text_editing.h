// The on-screen keyboard's editing operations, worked out on a text and its selection.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

// Positions are UTF-16 offsets. The base is where the selection started, the extent its moving
// end (the caret); a negative position makes the selection invalid, which counts as a caret at
// the end of the text.
struct TextState {
  QString text;
  int base = -1;
  int extent = -1;
};

// One change to apply as user input: the range [start, end) becomes `replacement` and the caret
// lands after it. An empty range with no replacement only moves the caret to `start`.
struct TextEdit {
  int start = 0;
  int end = 0;
  QString replacement;

  bool operator==(const TextEdit& other) const = default;
};

class TextEditing {
 public:
  // Replaces the selection.
  static TextEdit insert(const TextState& state, const QString& text);
  // Deletes the selection, else the user-perceived character before the caret; none at 0.
  static std::optional<TextEdit> backspace(const TextState& state);
  static TextEdit clear(const TextState& state);
  // From the selection's moving end by `step`, kept within the text; a selection collapses.
  static TextEdit moveCursor(const TextState& state, int step);
};

}  // namespace zivora
