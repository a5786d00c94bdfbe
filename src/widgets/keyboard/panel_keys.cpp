/*
 * Builds the panel's keys as plain data: `build` picks the title, rows and maximum width from the
 * layout and toggles, and the small factories above it fill in the keys. Nothing is kept between
 * calls, so equal input gives an equal `KeyBlock`, which is what lets the panel skip a rebuild.
 * The toggles shape the letter layouts only; a pad is the same whatever the state.
 */
#include "widgets/keyboard/panel_keys.h"

#include <QStringList>

namespace zivora {
namespace {

const QString digits = QStringLiteral("1234567890");
// `letters` reads rows 0, 1 and 2 of whichever set it picks, so this set, the Arabic one and the
// symbols each need all three.
const QStringList azertyRows = {QStringLiteral("azertyuiop"), QStringLiteral("qsdfghjklm"), QStringLiteral("wxcvbn")};
const QStringList arabicRows = {QStringLiteral("ضصثقفغعهخحج"), QStringLiteral("شسيبلاتنمكط"), QStringLiteral("ئءؤرىةوزظد")};
const QStringList symbolRows = {QStringLiteral("1234567890"), QStringLiteral("-/:;()€&@\""), QStringLiteral(".,?!'#%*+=")};
const QStringList accentedLetters = {QStringLiteral("é"), QStringLiteral("è"), QStringLiteral("à"), QStringLiteral("ç")};

Key character(const QString& text, bool big = false) {
  return {.action = KeyAction::Insert, .label = text, .text = text, .big = big};
}

Key backspaceKey(int flex) {
  return {.action = KeyAction::Backspace, .icon = QStringLiteral("backspace"), .semanticLabel = QStringLiteral("Effacer"),
          .flex = flex};
}

Key enterKey() {
  return {.action = KeyAction::Enter, .icon = QStringLiteral("keyboard_return"),
          .semanticLabel = QStringLiteral("Valider"), .flex = 2, .accent = true};
}

Key nextKey(int flex) { return {.action = KeyAction::Next, .label = QStringLiteral("Suivant"), .flex = flex}; }

// Each QChar becomes a key, so a row string may hold only characters of one UTF-16 unit.
KeyRow characters(const QString& row, bool upperCase) {
  KeyRow keys;
  for (const QChar c : row) {
    keys.append(character(upperCase ? QString(c).toUpper() : QString(c)));
  }
  return keys;
}

// The widths are fixed because the panel's header row gives its keys no stretch, so `flex` would
// have no effect there.
KeyRow header() {
  return {
      {.action = KeyAction::CursorLeft, .icon = QStringLiteral("chevron_left"),
       .semanticLabel = QStringLiteral("Curseur à gauche"), .width = 44},
      {.action = KeyAction::CursorRight, .icon = QStringLiteral("chevron_right"),
       .semanticLabel = QStringLiteral("Curseur à droite"), .width = 44},
      {.action = KeyAction::Clear, .label = QStringLiteral("Effacer tout"), .width = 110},
      {.action = KeyAction::Close, .icon = QStringLiteral("keyboard_hide"),
       .semanticLabel = QStringLiteral("Fermer le clavier"), .width = 56},
  };
}

bool isPad(KeyboardLayout layout) { return layout == KeyboardLayout::Numeric || layout == KeyboardLayout::Phone; }

}  // namespace

KeyBlock PanelKeys::build(KeyboardLayout layout, const KeyboardState& state) {
  const bool pad = isPad(layout);
  QString title = QStringLiteral("Clavier AZERTY");
  if (pad) {
    title = QStringLiteral("Pavé numérique");
  } else if (state.arabic()) {
    title = QStringLiteral("Clavier arabe");
  }
  return {title, header(), pad ? numericPad(layout) : letters(layout, state), pad ? 460 : 1100};
}

QList<KeyRow> PanelKeys::letters(KeyboardLayout layout, const KeyboardState& state) {
  const bool azerty = !state.symbols() && !state.arabic();
  // Symbols win over Arabic: with both on, the rows are symbols, and only the title and the
  // language key show the Arabic choice.
  const QStringList& set = state.symbols() ? symbolRows : (state.arabic() ? arabicRows : azertyRows);
  // A shift left on while symbols or Arabic letters show is ignored.
  const bool upperCase = state.shift() && azerty;
  const bool email = layout == KeyboardLayout::Email;

  QList<KeyRow> rows;
  // The symbol rows begin with digits of their own, so a digit row above them would repeat those.
  if (layout != KeyboardLayout::Alpha && !state.symbols()) {
    rows.append(characters(digits, false));
  }
  rows.append(characters(set[0], upperCase));
  rows.append(characters(set[1], upperCase));

  KeyRow third;
  if (azerty) {
    // Icon and highlight follow the shift, so toggling it makes a block that differs from the one
    // shown. The row counts 14 parts: shift 2, six letters, four accented letters and backspace 2.
    third.append({.action = KeyAction::Shift, .icon = state.shift() ? QStringLiteral("caps_lock") : QStringLiteral("shift"),
                  .semanticLabel = QStringLiteral("Majuscule"), .flex = 2, .active = state.shift()});
  }
  third.append(characters(set[2], upperCase));
  if (azerty) {
    for (const QString& letter : accentedLetters) third.append(character(letter));
  }
  third.append(backspaceKey(2));
  rows.append(third);

  KeyRow bottom;
  // This key and the language key are labelled with what a tap leads to, not with what shows now.
  bottom.append({.action = KeyAction::Symbols, .label = state.symbols() ? QStringLiteral("ABC") : QStringLiteral("?123"),
                 .flex = 2});
  bottom.append({.action = KeyAction::Language, .label = state.arabic() ? QStringLiteral("FR") : QStringLiteral("ع")});
  if (email) bottom.append(character(QStringLiteral("@")));
  bottom.append(character(QStringLiteral(",")));
  bottom.append({.action = KeyAction::Insert, .label = QStringLiteral("Espace"), .text = QStringLiteral(" "), .flex = 6});
  bottom.append(character(QStringLiteral(".")));
  if (email) {
    bottom.append({.action = KeyAction::Insert, .label = QStringLiteral(".com"), .text = QStringLiteral(".com"), .flex = 2});
  }
  bottom.append(nextKey(2));
  bottom.append(enterKey());
  rows.append(bottom);
  return rows;
}

QList<KeyRow> PanelKeys::numericPad(KeyboardLayout layout) {
  const auto big = [](const char* text) { return character(QString::fromUtf8(text), true); };
  // The last row counts 5 parts because Enter takes 2: at the full 460 pixels its keys are 92 and
  // 184 wide, against 115 in the other rows.
  return {
      {big("7"), big("8"), big("9"), backspaceKey(1)},
      {big("4"), big("5"), big("6"), nextKey(1)},
      {big("1"), big("2"), big("3"), big("-")},
      {big(layout == KeyboardLayout::Phone ? "+" : "."), big("0"), big("00"), enterKey()},
  };
}

}  // namespace zivora
