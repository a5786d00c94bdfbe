/*
 * Works out edits without applying them: each method takes the text with its selection and returns
 * the range to replace and the text to put there. An empty range with no text stands for a caret
 * move.
 */
#include "widgets/keyboard/text_editing.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace zivora {
namespace {

struct Selection {
  int start;
  int end;
  int extent;
};

Selection selectionOf(const TextState& state) {
  // Without a valid caret the edit goes to the end of the text.
  if (state.base < 0 || state.extent < 0) {
    const int end = static_cast<int>(state.text.size());
    return {end, end, end};
  }
  return {std::min(state.base, state.extent), std::max(state.base, state.extent), state.extent};
}

}  // namespace

TextEdit TextEditing::insert(const TextState& state, const QString& text) {
  const Selection selection = selectionOf(state);
  return {selection.start, selection.end, text};
}

std::optional<TextEdit> TextEditing::backspace(const TextState& state) {
  const Selection selection = selectionOf(state);
  if (selection.start != selection.end) {
    return TextEdit{selection.start, selection.end, {}};
  }
  if (selection.start == 0) {
    return std::nullopt;
  }
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, state.text);
  // Deletes a whole visible character, such as a letter with its combining accent. Position 0 has
  // no previous boundary, hence the early return above.
  graphemes.setPosition(selection.start);
  return TextEdit{static_cast<int>(graphemes.toPreviousBoundary()), selection.start, {}};
}

TextEdit TextEditing::clear(const TextState& state) { return {0, static_cast<int>(state.text.size()), {}}; }

TextEdit TextEditing::moveCursor(const TextState& state, int step) {
  // The step starts from the selection's `extent`: with base 1, extent 3 and a step of -1 the
  // caret lands at 2.
  const int caret = std::clamp(selectionOf(state).extent + step, 0, static_cast<int>(state.text.size()));
  return {caret, caret, {}};
}

}  // namespace zivora
