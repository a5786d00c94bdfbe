// Fitting text to a fixed number of characters: wrapping into lines and padding into cells.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace zivora::printing {

// A character counts as many cells of the grid as it has UTF-16 units: an accent written after its letter takes one,
// an emoji two. A line is only ever cut between whole characters (a letter with its accents or vowel marks, an emoji
// with its modifiers and joined emojis, a flag), so that no line starts with a mark torn from its letter and none ends
// with half an emoji.

// The length of the longest start of `text` that holds at most `width` UTF-16 units and ends between two whole
// characters; 0 when the first character alone is longer.
qsizetype wholeCharactersWithin(QStringView text, qsizetype width);

// The places between whole characters of one text, for cutting it piece after piece: where the common rule cannot tell
// them, the text's characters are found once for the whole of it, so that cutting a long text costs time in
// proportion to its length, not to its length times its pieces.
class CharacterBreaks {
 public:
  explicit CharacterBreaks(QStringView text) : text_(text) {}

  // Whether a whole character starts at `at` in the text, rather than a mark belonging to the one before.
  bool startsCharacter(qsizetype at);

  // For `piece`, a run of the text that starts between two whole characters (the text around it tells where its
  // characters end): wholeCharactersWithin() of the piece.
  qsizetype wholeCharactersWithin(QStringView piece, qsizetype width);

  // The length of the first piece of `piece` cut into pieces of at most `width` UTF-16 units between whole
  // characters: wholeCharactersWithin(), or the first character whole when it alone is longer.
  qsizetype firstPieceLength(QStringView piece, qsizetype width);

 private:
  bool between(qsizetype at);

  QStringView text_;
  std::optional<QTextBoundaryFinder> characters_;
};

// Hands the lines of `text`, at most `width` UTF-16 units each, to `takeLine` in order: split at
// line feeds first, then between words; a word longer than the width is cut between whole
// characters, and a character longer than the width stands whole on a line of its own. Every
// paragraph yields at least one line, and runs of spaces inside a line are kept where they fit. A
// line that is the whole text shares its data instead of copying it.
template <typename LineSink>
void forEachWrappedLine(const QString& text, int width, LineSink&& takeLine);

// The lines of forEachWrappedLine() as a list.
QStringList wrap(const QString& text, int width);

// Exactly `width` units: `align` "right" or "center" places the spaces, anything else pads on the
// right; a text too long is cut between whole characters and ends with "." when there is room for
// it.
QString pad(const QString& text, int width, QStringView align);

// pad() written at the end of `out`, for building table rows without intermediate strings.
void appendPadded(QString& out, QStringView text, int width, QStringView align);

template <typename LineSink>
void forEachWrappedLine(const QString& text, int width, LineSink&& takeLine) {
  // Words are joined again by the one space that separated them, so every line is a run of the
  // text itself and is taken as a view until it is handed out.
  const auto send = [&](QStringView line) {
    takeLine(line.size() == text.size() ? text : line.toString());
  };
  // Below 1 a long word would be cut into empty pieces forever.
  const qsizetype limit = std::max(width, 1);
  // Scanned by hand: receipt texts are short, and a library search call per word costs more.
  const QChar* const textEnd = text.constData() + text.size();
  for (const QChar* paragraphStart = text.constData();;) {
    const QChar* const paragraphEnd = std::find(paragraphStart, textEnd, u'\n');
    const QStringView paragraph(paragraphStart, paragraphEnd);
    CharacterBreaks breaks(paragraph);
    // A space that carries a mark of its own is a character of the word, not the gap before the next one.
    const auto gapFrom = [&](const QChar* from) {
      for (;;) {
        const QChar* const space = std::find(from, paragraphEnd, u' ');
        if (space == paragraphEnd || space + 1 == paragraphEnd ||
            breaks.startsCharacter(space + 1 - paragraphStart)) {
          return space;
        }
        from = space + 1;
      }
    };
    QStringView current;
    for (const QChar* wordStart = paragraphStart;;) {
      const QChar* const wordEnd = gapFrom(wordStart);
      QStringView word(wordStart, wordEnd);
      while (word.size() > limit) {
        if (!current.isEmpty()) {
          send(current);
          current = {};
        }
        const qsizetype cut = breaks.firstPieceLength(word, limit);
        if (cut == word.size()) break;
        send(word.first(cut));
        word = word.sliced(cut);
      }
      if (current.isEmpty()) {
        current = word;
      } else if (current.size() + 1 + word.size() > limit) {
        send(current);
        current = word;
      } else {
        current = QStringView(current.data(), word.data() + word.size());
      }
      if (wordEnd == paragraphEnd) break;
      wordStart = wordEnd + 1;
    }
    send(current);
    if (paragraphEnd == textEnd) return;
    paragraphStart = paragraphEnd + 1;
  }
}

}  // namespace zivora::printing
