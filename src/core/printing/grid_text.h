// Fitting text to a fixed number of characters: wrapping into lines and padding into cells.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>

namespace zivora::printing {

// Hands the lines of `text`, at most `width` UTF-16 units each, to `takeLine` in order: split at
// line feeds first, then between words; a word longer than the width is cut. Every paragraph yields
// at least one line, and runs of spaces inside a line are kept where they fit. A line that is the
// whole text shares its data instead of copying it.
template <typename LineSink>
void forEachWrappedLine(const QString& text, int width, LineSink&& takeLine);

// The lines of forEachWrappedLine() as a list.
QStringList wrap(const QString& text, int width);

// Exactly `width` units: `align` "right" or "center" places the spaces, anything else pads on the
// right; a text too long is cut and ends with "." when there is room for it.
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
    QStringView current;
    for (const QChar* wordStart = paragraphStart;;) {
      const QChar* const wordEnd = std::find(wordStart, paragraphEnd, u' ');
      QStringView word(wordStart, wordEnd);
      while (word.size() > limit) {
        if (!current.isEmpty()) {
          send(current);
          current = {};
        }
        send(word.first(limit));
        word = word.sliced(limit);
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
