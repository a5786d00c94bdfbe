#include "core/printing/grid_text.h"

#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(GridTextTest, WrapBreaksAtLineFeedsThenBetweenWordsAndCutsLongWords) {
  const struct {
    const char* text;
    int width;
    QStringList lines;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 abc", 16,
       {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345", "6789 abc"}},
      {"un deux trois quatre", 10, {"un deux", "trois", "quatre"}},
      {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
      {"abcdefgh", 8, {"abcdefgh"}},
      {"a\n\nb", 10, {"a", "", "b"}},
      {"", 10, {""}},
      {"a  b", 10, {"a  b"}},
      {"Total:\n12 DA", 32, {"Total:", "12 DA"}},
      // A width below one still makes progress, one character per line.
      {"abc", 0, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" at " << c.width);
    EXPECT_EQ(wrap(c.text, c.width), c.lines);
  }
}

// Where the rows of `text` part it wrongly: a row that starts or ends inside a character (a mark torn from its letter,
// half an emoji or of a flag), a row longer than the width that is more than one character, or a text not kept whole
// (rows are runs of the text, a break eating at most the one space or line feed it falls on).
QStringList brokenRows(const QString& text, const QStringList& rows, int width) {
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  const auto between = [&](qsizetype at) {
    characters.setPosition(at);
    return characters.isAtBoundary();
  };
  QStringList broken;
  qsizetype at = 0;
  for (const QString& row : rows) {
    if (at > 0 && at < text.size() && (text[at] == u' ' || text[at] == u'\n') && !row.startsWith(text[at])) ++at;
    if (text.mid(at, row.size()) != row) return broken << "not kept: " + row;
    if (!between(at) || !between(at + row.size())) broken << "torn: " + row;
    if (row.size() > width && (characters.setPosition(at), characters.toNextBoundary() != at + row.size())) {
      broken << "too long: " + row;
    }
    at += row.size();
  }
  if (at != text.size()) broken << "lost: " + text.sliced(at);
  return broken;
}

// Every cut falls between whole characters: Arabic letters with their vowel marks, a letter with a combining accent,
// an emoji with a skin tone or joined to another, flags. A character counts as many cells as it has UTF-16 units, and
// one wider than the line stands whole on a line of its own.
TEST(GridTextTest, WrapCutsOnlyBetweenWholeCharacters) {
  const QString texts[] = {
      u"\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064E\u0647\u0650 "
      u"\u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0640\u0670\u0646\u0650"_s,
      u"\u0643\u064E\u062A\u064E\u0628\u064E\u0643\u064E\u062A\u064E\u0628\u064E\u0643\u064E\u062A\u064E\u0628\u064E"_s,
      u"Cafe\u0301 cre\u0300me bru\u0302le\u0301e"_s,
      u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"_s,
      u"Merci \U0001F44D\U0001F3FD\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD"_s,
      u"Equipe \U0001F469\u200D\U0001F4BB\U0001F469\u200D\U0001F373\U0001F468\u200D\U0001F469\u200D\U0001F467"_s,
      u"\U0001F1E9\U0001F1FF\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1FF\U0001F1EB\U0001F1F7"_s,
      u"x\U0001F1E9\U0001F1FF\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1FF"_s,
      // A space that carries an accent is a character of its own, never the gap before a line.
      u"ab \u0301cd ef \u0651gh"_s,
  };
  for (const QString& text : texts) {
    for (int width = 0; width <= 12; ++width) {
      SCOPED_TRACE(::testing::Message() << '"' << text.toStdString() << "\" at " << width);
      const QStringList rows = wrap(text, width);
      EXPECT_EQ(brokenRows(text, rows, std::max(width, 1)), QStringList()) << rows.join(u'|').toStdString();
      for (const QString& row : rows) {
        if (row.isEmpty()) continue;
        const QChar::Category first = row.front().category();
        EXPECT_TRUE(first != QChar::Mark_NonSpacing && first != QChar::Mark_SpacingCombining &&
                    first != QChar::Mark_Enclosing)
            << "starts with a mark: " << row.toStdString();
      }
    }
  }
  const struct {
    QString text;
    int width;
    QStringList rows;
  } cases[] = {
      {u"cafe\u0301s"_s, 4, {u"caf"_s, u"e\u0301s"_s}},
      {u"\u0627\u0628\u064E\u062A\u064E"_s, 2, {u"\u0627"_s, u"\u0628\u064E"_s, u"\u062A\u064E"_s}},
      {u"ok\U0001F44D\U0001F3FD"_s, 4, {u"ok"_s, u"\U0001F44D\U0001F3FD"_s}},
      {u"a\U0001F44D"_s, 2, {u"a"_s, u"\U0001F44D"_s}},
      {u"\U0001F1E9\U0001F1FF\U0001F1EB\U0001F1F7"_s, 6, {u"\U0001F1E9\U0001F1FF"_s, u"\U0001F1EB\U0001F1F7"_s}},
      {u"\U0001F469\u200D\U0001F4BB!"_s, 3, {u"\U0001F469\u200D\U0001F4BB"_s, u"!"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text.toStdString() << "\" at " << c.width);
    EXPECT_EQ(wrap(c.text, c.width), c.rows);
  }
}

// A text as long as a text may be, of letters with vowel marks, emojis with skin tones and flags, as words and as one
// word: its rows part it only between whole characters, each as long as the width allows, as in a short text.
// (The time its layout takes is the receipt bench's long-text figure.)
TEST(GridTextTest, ALongTextIsCutBetweenWholeCharactersAllAlong) {
  const QString unit = u"\u0628\u064E\u0633\u0652\u0645\u0650\U0001F44D\U0001F3FD\U0001F1E9\U0001F1FFe\u0301"_s;
  for (const QString& gap : {QString(), u" "_s}) {
    QString text;
    while (text.size() + unit.size() + gap.size() <= 32767) text += unit + gap;
    SCOPED_TRACE(gap.isEmpty() ? "one word" : "words");
    const QStringList rows = wrap(text, 32);
    EXPECT_EQ(brokenRows(text, rows, 32), QStringList());
    // Within one word every row but the last is full but for part of a character of up to four units.
    if (gap.isEmpty()) {
      for (qsizetype i = 0; i + 1 < rows.size(); ++i) ASSERT_GE(rows[i].size(), 29) << i;
    }
  }
}

TEST(GridTextTest, PadFillsOrCutsToExactlyTheWidth) {
  const struct {
    const char* text;
    int width;
    const char* align;
    const char* padded;
  } cases[] = {
      {"ab", 5, "left", "ab   "},
      {"ab", 5, "right", "   ab"},
      {"ab", 5, "center", " ab  "},
      {"ab", 5, "justify", "ab   "},
      {"abc", 3, "right", "abc"},
      {"Chaussettes13", 9, "left", "Chausset."},
      {"Chaussettes13", 2, "right", "C."},
      {"Chaussettes13", 1, "left", "C"},
      {"Chaussettes13", 0, "left", ""},
      {"abc", -2, "left", ""},
      // Cut between whole characters, the cell kept its width.
      {"cafe\u0301s", 5, "left", "caf. "},
      {"cafe\u0301s", 5, "right", " caf."},
      {"x\U0001F44D\U0001F44D", 3, "left", "x. "},
      {"\U0001F44D", 1, "left", " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" in " << c.width << ' ' << c.align);
    EXPECT_EQ(pad(c.text, c.width, QString(c.align)), c.padded);
  }
}

}  // namespace
}  // namespace zivora::printing
