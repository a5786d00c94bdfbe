#include "widgets/keyboard/panel_keys.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Each key by its accessible name, row by row.
QList<QStringList> names(const KeyBlock& block) {
  QList<QStringList> rows;
  for (const KeyRow& row : block.rows) {
    QStringList names;
    for (const Key& key : row) names.append(key.accessibleName());
    rows.append(names);
  }
  return rows;
}

QStringList split(const QString& keys) { return keys.split(QLatin1Char(' ')); }

KeyboardState flags(bool shift, bool symbols, bool arabic) {
  KeyboardState state;
  if (shift) state.toggleShift();
  if (symbols) state.toggleSymbols();
  if (arabic) state.toggleArabic();
  return state;
}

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

TEST(PanelKeys, LetterLayoutsHaveTheirRows) {
  const QString digits = QStringLiteral("1 2 3 4 5 6 7 8 9 0");
  const QString azerty1 = QStringLiteral("a z e r t y u i o p");
  const QString azerty2 = QStringLiteral("q s d f g h j k l m");
  const QString azerty3 = QStringLiteral("Majuscule w x c v b n é è à ç Effacer");
  const QString bottom = QStringLiteral("?123 ع , Espace . Suivant Valider");
  const struct {
    const char* name;
    KeyboardLayout layout;
    KeyboardState state;
    QString title;
    QStringList rows;
  } cases[] = {
      {"text", KeyboardLayout::Text, flags(false, false, false), QStringLiteral("Clavier AZERTY"),
       {digits, azerty1, azerty2, azerty3, bottom}},
      {"person name", KeyboardLayout::Alpha, flags(false, false, false), QStringLiteral("Clavier AZERTY"),
       {azerty1, azerty2, azerty3, bottom}},
      {"e-mail", KeyboardLayout::Email, flags(false, false, false), QStringLiteral("Clavier AZERTY"),
       {digits, azerty1, azerty2, azerty3, QStringLiteral("?123 ع @ , Espace . .com Suivant Valider")}},
      {"shift", KeyboardLayout::Text, flags(true, false, false), QStringLiteral("Clavier AZERTY"),
       {digits, QStringLiteral("A Z E R T Y U I O P"), QStringLiteral("Q S D F G H J K L M"),
        QStringLiteral("Majuscule W X C V B N é è à ç Effacer"), bottom}},
      {"arabic", KeyboardLayout::Text, flags(true, false, true), QStringLiteral("Clavier arabe"),
       {digits, QStringLiteral("ض ص ث ق ف غ ع ه خ ح ج"), QStringLiteral("ش س ي ب ل ا ت ن م ك ط"),
        QStringLiteral("ئ ء ؤ ر ى ة و ز ظ د Effacer"), QStringLiteral("?123 FR , Espace . Suivant Valider")}},
      {"symbols", KeyboardLayout::Text, flags(true, true, true), QStringLiteral("Clavier arabe"),
       {QStringLiteral("1 2 3 4 5 6 7 8 9 0"), QStringLiteral("- / : ; ( ) € & @ \""),
        QStringLiteral(". , ? ! ' # % * + = Effacer"), QStringLiteral("ABC FR , Espace . Suivant Valider")}},
  };
  for (const auto& c : cases) {
    const KeyBlock block = PanelKeys::build(c.layout, c.state);
    EXPECT_EQ(block.title, c.title) << c.name;
    EXPECT_EQ(block.maxWidth, 1100) << c.name;
    QList<QStringList> expected;
    for (const QString& row : c.rows) expected.append(split(row));
    EXPECT_EQ(names(block), expected) << c.name;
  }
}

TEST(PanelKeys, PadLayoutsHaveTheirRows) {
  for (const KeyboardLayout layout : {KeyboardLayout::Numeric, KeyboardLayout::Phone}) {
    const KeyBlock block = PanelKeys::build(layout, flags(true, true, true));
    EXPECT_EQ(block.title, QStringLiteral("Pavé numérique"));
    EXPECT_EQ(block.maxWidth, 460);
    const QString sign = layout == KeyboardLayout::Phone ? QStringLiteral("+") : QStringLiteral(".");
    EXPECT_EQ(names(block), (QList<QStringList>{split(QStringLiteral("7 8 9 Effacer")), split(QStringLiteral("4 5 6 Suivant")),
                                                split(QStringLiteral("1 2 3 -")), split(sign + QStringLiteral(" 0 00 Valider"))}));
    EXPECT_TRUE(block.rows[3][2].big);
    EXPECT_EQ(block.rows[3][2].text, QStringLiteral("00"));
    EXPECT_FALSE(block.rows[1][3].big);
    EXPECT_EQ(block.rows[3][3].flex, 2);
  }
}

TEST(PanelKeys, KeysCarryTheirActionWidthAndLook) {
  const KeyBlock block = PanelKeys::build(KeyboardLayout::Email, flags(true, false, false));
  EXPECT_EQ(block.header, (KeyRow{
                              {.action = KeyAction::CursorLeft, .icon = QStringLiteral("chevron_left"),
                               .semanticLabel = QStringLiteral("Curseur à gauche"), .width = 44},
                              {.action = KeyAction::CursorRight, .icon = QStringLiteral("chevron_right"),
                               .semanticLabel = QStringLiteral("Curseur à droite"), .width = 44},
                              {.action = KeyAction::Clear, .label = QStringLiteral("Effacer tout"), .width = 110},
                              {.action = KeyAction::Close, .icon = QStringLiteral("keyboard_hide"),
                               .semanticLabel = QStringLiteral("Fermer le clavier"), .width = 56},
                          }));
  const KeyRow& third = block.rows[3];
  EXPECT_EQ(third.first(), (Key{.action = KeyAction::Shift, .icon = QStringLiteral("caps_lock"),
                                .semanticLabel = QStringLiteral("Majuscule"), .flex = 2, .active = true}));
  EXPECT_EQ(third[1].text, QStringLiteral("W"));
  EXPECT_EQ(third[7].text, QStringLiteral("é"));
  EXPECT_EQ(third.last().action, KeyAction::Backspace);
  EXPECT_EQ(third.last().flex, 2);

  const KeyRow& bottom = block.rows[4];
  EXPECT_EQ(bottom[0].action, KeyAction::Symbols);
  EXPECT_EQ(bottom[0].flex, 2);
  EXPECT_EQ(bottom[1].action, KeyAction::Language);
  EXPECT_EQ(bottom[4], (Key{.action = KeyAction::Insert, .label = QStringLiteral("Espace"), .text = QStringLiteral(" "), .flex = 6}));
  EXPECT_EQ(bottom[6].text, QStringLiteral(".com"));
  EXPECT_EQ(bottom[7].action, KeyAction::Next);
  EXPECT_EQ(bottom.last(), (Key{.action = KeyAction::Enter, .icon = QStringLiteral("keyboard_return"),
                                .semanticLabel = QStringLiteral("Valider"), .flex = 2, .accent = true}));
}

}  // namespace
}  // namespace zivora
