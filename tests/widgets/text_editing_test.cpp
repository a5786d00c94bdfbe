/*
 * Checks the keyboard's text operations as plain functions, with no widget involved. An operation
 * takes a TextState, the text with its two selection ends, and returns a TextEdit, a range with
 * its replacement. The table test plays that edit on a string through applied and compares the
 * text and caret that result. The other tests cover what a text comparison would miss: a backspace
 * with no edit to give, and the exact range of a caret move.
 */
#include "widgets/keyboard/text_editing.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/widget_helpers.h"

namespace zivora {
namespace {

struct Outcome {
  QString text;
  int caret;
};

// What a field shows after taking the edit as typed input.
Outcome applied(const TextState& state, const TextEdit& edit) {
  QString text = state.text;
  // The end is exclusive, so the difference is the length to replace. For "abcd" with 1 to 3
  // replaced by "XY", two characters go, the text becomes "aXYd" and the caret lands at 1 + 2 = 3.
  text.replace(edit.start, edit.end - edit.start, edit.replacement);
  return {text, edit.start + static_cast<int>(edit.replacement.size())};
}

TEST(TextEditing, EachOperationGivesItsTextAndCaret) {
  // Offsets count UTF-16 units: three emoji of two units and two joiners of one make 8, so with a
  // and b the size is 10. The caret at 9 sits just before b, and a whole-sequence backspace must
  // remove 1 to 9.
  const QString family = QStringLiteral("a\U0001F468\u200D\U0001F469\u200D\U0001F467b");  // a, a family emoji, b
  const struct {
    const char* name;
    // The third member is the end that moves: with 1 and 3 a step left gives 2, and with 3 and 1 a
    // step right also gives 2. A state with -1 in it is treated as a caret at the end of the text.
    TextState state;
    std::function<std::optional<TextEdit>(const TextState&)> operation;
    QString text;
    int caret;
  } cases[] = {
      {"insert at the caret", {QStringLiteral("ac"), 1, 1}, [](auto& s) { return TextEditing::insert(s, QStringLiteral("b")); },
       QStringLiteral("abc"), 2},
      {"insert over a selection", {QStringLiteral("abcd"), 3, 1}, [](auto& s) { return TextEditing::insert(s, QStringLiteral("XY")); },
       QStringLiteral("aXYd"), 3},
      {"insert with an invalid selection appends", {QStringLiteral("ab"), -1, -1},
       [](auto& s) { return TextEditing::insert(s, QStringLiteral(".com")); }, QStringLiteral("ab.com"), 6},
      {"backspace deletes the selection", {QStringLiteral("abc"), 1, 3}, TextEditing::backspace, QStringLiteral("a"), 1},
      {"backspace deletes the character before the caret", {QStringLiteral("abc"), 2, 2}, TextEditing::backspace,
       QStringLiteral("ac"), 1},
      {"backspace deletes a whole accented letter", {QStringLiteral("e\u0301t"), 2, 2}, TextEditing::backspace,
       QStringLiteral("t"), 0},
      {"backspace deletes a whole emoji sequence", {family, static_cast<int>(family.size()) - 1, static_cast<int>(family.size()) - 1},
       TextEditing::backspace, QStringLiteral("ab"), 1},
      {"backspace with an invalid selection deletes the last character", {QStringLiteral("ab"), -1, 0},
       TextEditing::backspace, QStringLiteral("a"), 1},
      {"clear empties the text", {QStringLiteral("abc"), 1, 2}, TextEditing::clear, QString(), 0},
      {"left from the moving end", {QStringLiteral("abcd"), 1, 3}, [](auto& s) { return TextEditing::moveCursor(s, -1); },
       QStringLiteral("abcd"), 2},
      {"right from the moving end", {QStringLiteral("abcd"), 3, 1}, [](auto& s) { return TextEditing::moveCursor(s, 1); },
       QStringLiteral("abcd"), 2},
      {"left with an invalid selection", {QStringLiteral("abcd"), -1, -1}, [](auto& s) { return TextEditing::moveCursor(s, -1); },
       QStringLiteral("abcd"), 3},
      {"left at the start stays", {QStringLiteral("ab"), 0, 0}, [](auto& s) { return TextEditing::moveCursor(s, -1); },
       QStringLiteral("ab"), 0},
      {"right at the end stays", {QStringLiteral("ab"), 2, 2}, [](auto& s) { return TextEditing::moveCursor(s, 1); },
       QStringLiteral("ab"), 2},
  };
  for (const auto& c : cases) {
    const std::optional<TextEdit> edit = c.operation(c.state);
    // An empty optional must stop the test here, because the next line dereferences it.
    ASSERT_TRUE(edit) << c.name;
    const Outcome outcome = applied(c.state, *edit);
    EXPECT_EQ(outcome.text, c.text) << c.name;
    EXPECT_EQ(outcome.caret, c.caret) << c.name;
  }
}

TEST(TextEditing, BackspaceHasNothingToDeleteAtTheStart) {
  // Empty text, an invalid selection on empty text and a caret at 0 give no edit at all, rather
  // than an edit that changes nothing.
  EXPECT_FALSE(TextEditing::backspace({QString(), 0, 0}));
  EXPECT_FALSE(TextEditing::backspace({QString(), -1, -1}));
  EXPECT_FALSE(TextEditing::backspace({QStringLiteral("abc"), 0, 0}));
}

TEST(TextEditing, MovingTheCaretReplacesNothing) {
  // The whole text is selected, with the caret at 4. The result is the empty range at 3 with an
  // empty replacement, so applying it drops the selection without deleting the selected text.
  EXPECT_EQ(TextEditing::moveCursor({QStringLiteral("abcd"), 0, 4}, -1), (TextEdit{3, 3, {}}));
}

}  // namespace
}  // namespace zivora
