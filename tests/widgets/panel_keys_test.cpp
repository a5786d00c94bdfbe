// The keys the on-screen keyboard shows: the layout of each kind of field, and what every block of keys offers in
// every state of its switches.
#include "widgets/keyboard/panel_keys.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/widget_helpers.h"

namespace zivora {
namespace {

// The panel's open flag stays off: the blocks are built here from the three switches alone.
KeyboardState flags(bool shift, bool symbols, bool arabic) {
  KeyboardState state;
  if (shift) state.toggleShift();
  if (symbols) state.toggleSymbols();
  if (arabic) state.toggleArabic();
  return state;
}

// Seven kinds share five layouts: multi-line text types on the plain text layout, and dates on the
// numeric pad.
TEST(PanelKeys, FieldKindsChooseTheirLayout) {
  const struct {
    KeyboardKind kind;
    KeyboardLayout layout;
  } cases[] = {
      {KeyboardKind::Text, KeyboardLayout::Text},       {KeyboardKind::MultilineText, KeyboardLayout::Text},
      {KeyboardKind::Number, KeyboardLayout::Numeric},  {KeyboardKind::DateTime, KeyboardLayout::Numeric},
      {KeyboardKind::Phone, KeyboardLayout::Phone},     {KeyboardKind::Email, KeyboardLayout::Email},
      {KeyboardKind::PersonName, KeyboardLayout::Alpha},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyboardLayoutFor(c.kind), c.layout) << static_cast<int>(c.kind);
  }
}

// The layouts with letters, on which Shift and the two switches have an effect; the pads are
// tested apart.
constexpr KeyboardLayout letterLayouts[] = {KeyboardLayout::Text, KeyboardLayout::Alpha, KeyboardLayout::Email};
// Written out by hand: a layout missing from this list is not covered by the test of every block.
constexpr KeyboardLayout allLayouts[] = {KeyboardLayout::Text, KeyboardLayout::Alpha, KeyboardLayout::Email,
                                         KeyboardLayout::Numeric, KeyboardLayout::Phone};

// Every state the switches can reach.
QList<KeyboardState> allStates() {
  // Two values for each of three switches give eight states, with Arabic changing fastest.
  QList<KeyboardState> states;
  for (const bool shift : {false, true}) {
    for (const bool symbols : {false, true}) {
      for (const bool arabic : {false, true}) states.append(flags(shift, symbols, arabic));
    }
  }
  return states;
}

// The keys of the block, header included, that do `action`.
QList<Key> keysDoing(const KeyBlock& block, KeyAction action) {
  // The header's keys come first, then the rows from the first to the last, so two blocks of the
  // same shape give their keys in the same order.
  QList<Key> found;
  for (const Key& key : block.header) {
    if (key.action == action) found.append(key);
  }
  for (const KeyRow& row : block.rows) {
    for (const Key& key : row) {
      if (key.action == action) found.append(key);
    }
  }
  return found;
}

// What the Insert keys of the block type, in order.
QStringList typed(const KeyBlock& block) {
  // The order matters: the Shift test pairs the texts of two blocks by their index.
  QStringList texts;
  for (const Key& key : keysDoing(block, KeyAction::Insert)) texts.append(key.text);
  return texts;
}

// Five layouts in eight states make forty blocks, each held to the same rules, so a key dropped
// from a single state is caught.
TEST(PanelKeys, EveryKeyIsNamedAndEveryBlockCanBeLeft) {
  for (const KeyboardLayout layout : allLayouts) {
    for (const KeyboardState& state : allStates()) {
      const KeyBlock block = PanelKeys::build(layout, state);
      SCOPED_TRACE(block.title.toStdString());
      EXPECT_FALSE(block.title.isEmpty());
      EXPECT_GT(block.maxWidth, 0);
      // The header becomes a list of one row, so its keys pass the same checks as the others.
      for (const KeyRow& row : QList<KeyRow>{block.header} + block.rows) {
        for (const Key& key : row) {
          // Assistive tools and the tests find each key by this name.
          EXPECT_FALSE(key.accessibleName().isEmpty()) << static_cast<int>(key.action);
          // An icon's name tells a listener nothing about the key, so a key with an icon must
          // carry a label of its own.
          if (!key.icon.isEmpty()) {
            EXPECT_FALSE(key.semanticLabel.isEmpty()) << key.icon.toStdString();
          }
          // An Insert key types its text and not its label, so an empty text would make a key that
          // does nothing.
          if (key.action == KeyAction::Insert) {
            EXPECT_FALSE(key.text.isEmpty()) << key.label.toStdString();
          }
        }
      }
      // Exactly one of each, header and rows together: none would leave the person unable to close
      // the panel or move on, and a second one would be a duplicate.
      for (const KeyAction action : {KeyAction::Backspace, KeyAction::Clear, KeyAction::Enter, KeyAction::Next,
                                     KeyAction::CursorLeft, KeyAction::CursorRight, KeyAction::Close}) {
        EXPECT_EQ(keysDoing(block, action).size(), 1) << static_cast<int>(action);
      }
    }
  }
}

TEST(PanelKeys, ShiftCapitalisesTheLettersAndShowsItselfOn) {
  for (const KeyboardLayout layout : letterLayouts) {
    const KeyBlock lower = PanelKeys::build(layout, flags(false, false, false));
    const KeyBlock upper = PanelKeys::build(layout, flags(true, false, false));
    const QStringList before = typed(lower);
    const QStringList after = typed(upper);
    // The loop below indexes both lists by the size of the first, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(before.size(), after.size());
    int capitalised = 0;
    for (qsizetype index = 0; index < before.size(); ++index) {
      // Keys without a capital, such as punctuation, type the same in both blocks and are not
      // counted.
      if (before[index] == after[index]) continue;
      EXPECT_EQ(after[index], before[index].toUpper()) << before[index].toStdString();
      ++capitalised;
    }
    // At least the 26 letters of the Latin alphabet must change; without this floor, a Shift that
    // changed nothing would pass the loop.
    EXPECT_GE(capitalised, 26);
    // Stops the test when the key is missing, since first() needs a list that is not empty.
    ASSERT_EQ(keysDoing(lower, KeyAction::Shift).size(), 1);
    EXPECT_FALSE(keysDoing(lower, KeyAction::Shift).first().active);
    EXPECT_TRUE(keysDoing(upper, KeyAction::Shift).first().active);
  }
}

TEST(PanelKeys, TheLanguageAndSymbolSwitchesChangeWhatIsTyped) {
  for (const KeyboardLayout layout : letterLayouts) {
    const QStringList latin = typed(PanelKeys::build(layout, flags(false, false, false)));
    const QStringList arabic = typed(PanelKeys::build(layout, flags(false, false, true)));
    const QStringList symbols = typed(PanelKeys::build(layout, flags(false, true, false)));
    // One character stands for each side: "a" for Latin, "ب" for Arabic and "€" for the symbols.
    // The absence of "a" shows that the letters were replaced, not added to.
    EXPECT_TRUE(latin.contains(QStringLiteral("a")));
    EXPECT_FALSE(arabic.contains(QStringLiteral("a")));
    EXPECT_TRUE(arabic.contains(QStringLiteral("ب")));
    EXPECT_FALSE(symbols.contains(QStringLiteral("a")));
    EXPECT_TRUE(symbols.contains(QStringLiteral("€")));
    // Shift has no meaning among the symbols.
    EXPECT_TRUE(keysDoing(PanelKeys::build(layout, flags(false, true, false)), KeyAction::Shift).isEmpty());
    // The switches' own labels name where they lead, so they differ between the two sides.
    const auto label = [&](bool symbolsOn, bool arabicOn, KeyAction action) {
      // value(0) gives a default Key when the block has none for the action, where first() would
      // need one to be there.
      return keysDoing(PanelKeys::build(layout, flags(false, symbolsOn, arabicOn)), action).value(0).accessibleName();
    };
    EXPECT_NE(label(false, false, KeyAction::Symbols), label(true, false, KeyAction::Symbols));
    EXPECT_NE(label(false, false, KeyAction::Language), label(false, true, KeyAction::Language));
  }
  // Only the e-mail keyboard offers the at sign and the domain ending.
  for (const KeyboardLayout layout : letterLayouts) {
    const QStringList keys = typed(PanelKeys::build(layout, flags(false, false, false)));
    // Comparing two booleans checks both ways at once: the key is present on the e-mail layout and
    // absent from the other two.
    EXPECT_EQ(keys.contains(QStringLiteral("@")), layout == KeyboardLayout::Email);
    EXPECT_EQ(keys.contains(QStringLiteral(".com")), layout == KeyboardLayout::Email);
  }
}

TEST(PanelKeys, ThePadsTypeDigitsAndThePhonePadAPlusForTheDecimalPoint) {
  for (const KeyboardLayout layout : {KeyboardLayout::Numeric, KeyboardLayout::Phone}) {
    // The switches change nothing on a pad.
    const KeyBlock block = PanelKeys::build(layout, flags(false, false, false));
    // The whole blocks are compared, title and header included, with all three switches off and
    // then all on.
    EXPECT_EQ(PanelKeys::build(layout, flags(true, true, true)), block);
    const QStringList keys = typed(block);
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "-"}) {
      EXPECT_TRUE(keys.contains(QString::fromLatin1(digit))) << digit;
    }
    // The two pads differ here: the phone pad has "+" and no ".", the numeric pad "." and no "+".
    EXPECT_EQ(keys.contains(QStringLiteral("+")), layout == KeyboardLayout::Phone);
    EXPECT_EQ(keys.contains(QStringLiteral(".")), layout == KeyboardLayout::Numeric);
    EXPECT_TRUE(keysDoing(block, KeyAction::Shift).isEmpty());
  }
}

}  // namespace
}  // namespace zivora
