/*
 * Checks how receipt text is reduced to the ASCII bytes sent to a printer, through the two entry
 * points of AsciiFold. Table-driven cases compare encode() with exact bytes, first for characters
 * that have a replacement, then for those that have none. The last two tests set the entry points
 * apart: encode() lets control characters through, whereas appendPrintable() turns each into a
 * question mark.
 */
#include "core/printing/ascii_fold.h"

#include <gtest/gtest.h>

#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(AsciiFoldTest, FoldsFrenchLettersAndTypographicSigns) {
  const struct {
    QString text;
    QByteArray folded;
  } cases[] = {
      {u"àâäáã"_s, "aaaaa"},  {u"ÀÂÄÁ"_s, "AAAA"},         {u"éèêë"_s, "eeee"},
      {u"ÉÈÊË"_s, "EEEE"},    {u"îïí"_s, "iii"},           {u"ÎÏÍ"_s, "III"},
      {u"ôöóõ"_s, "oooo"},    {u"ÔÖÓ"_s, "OOO"},           {u"ùûüú"_s, "uuuu"},
      {u"ÙÛÜÚ"_s, "UUUU"},    {u"çÇñÑ"_s, "cCnN"},         {u"œŒæ"_s, "oeOEae"},
      {u"‘’“”"_s, "''\"\""},  {u"–—"_s, "--"},             {u"€"_s, "EUR"},
      {u"5\u00A0900"_s, "5 900"},                          {u"Espèces"_s, "Especes"},
      {u"1\u202F234,50"_s, "1 234,50"},                    {u"Session n°"_s, "Session no"},
      {u"Crème brûlée – 3 €"_s, "Creme brulee - 3 EUR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(AsciiFold::encode(c.text), c.folded);
  }
}

// The count follows UTF-16 units, not visible characters: the pizza emoji is a surrogate pair and
// gives two marks, a lone surrogate gives one.
TEST(AsciiFoldTest, UnlistedCharactersBecomeOneQuestionMarkPerUnit) {
  const struct {
    QString text;
    QByteArray folded;
  } cases[] = {
      {u"Ã"_s, "?"},
      {u"ÕÆìòÿß"_s, "??????"},
      {u"سلام"_s, "????"},
      {u"Pizza 🍕"_s, "Pizza ??"},
      {QString(QChar(0xD800)) + u"a"_s, "?a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(AsciiFold::encode(c.text), c.folded);
  }
}

// Gives 33 characters, the 32 below 0x20 plus DEL, which is why the printable test expects 33
// question marks.
QString allControlCharacters() {
  QString text;
  for (char16_t unit = 0; unit < 0x20; ++unit) text.append(QChar(unit));
  return text.append(QChar(0x7F));
}

TEST(AsciiFoldTest, EncodePassesAsciiThroughControlCharactersIncluded) {
  const QString text = u"Az09 ~{}"_s + allControlCharacters();
  EXPECT_EQ(AsciiFold::encode(text), text.toLatin1());
}

TEST(AsciiFoldTest, PrintableTextNeverCarriesControlBytes) {
  const struct {
    const char* name;
    QString text;
    QByteArray printed;
  } cases[] = {
      {"every control character", allControlCharacters(), QByteArray(33, '?')},
      {"cut command", u"Coupe"_s + QChar(0x1D) + u"V"_s + QChar(0) + u" ici"_s, "Coupe?V? ici"},
      {"drawer kick", u"Zoé"_s + QChar(0x1B) + u"p"_s + QChar(0) + QChar(0x19) + u"ú"_s,
       "Zoe?p??u"},
      {"line breaks and tabs", u"Thé\r\nmenthe\t2"_s, "The??menthe?2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from a non-empty buffer shows that the text is appended and the bytes already there
    // are kept.
    QByteArray out = "> ";
    AsciiFold::appendPrintable(out, c.text);
    EXPECT_EQ(out, "> " + c.printed);
  }
}

}  // namespace
}  // namespace zivora::printing
