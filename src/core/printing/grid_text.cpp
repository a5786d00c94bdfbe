#include "core/printing/grid_text.h"

#include <QTextBoundaryFinder>

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Below the first combining accent (U+0300) every character stands alone but for CR LF: the common case is told
// without the cost of a boundary finder.
bool plainlyApart(QChar before, QChar after) {
  return before.unicode() < 0x300 && after.unicode() < 0x300 && !(before == u'\r' && after == u'\n');
}

}  // namespace

bool startsCharacter(QStringView text, qsizetype at) {
  if (at <= 0 || at >= text.size() || plainlyApart(text[at - 1], text[at])) return true;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  characters.setPosition(at);
  return characters.isAtBoundary();
}

qsizetype wholeCharactersWithin(QStringView text, qsizetype width) {
  if (text.size() <= width) return text.size();
  if (width <= 0) return 0;
  if (plainlyApart(text[width - 1], text[width])) return width;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  characters.setPosition(width);
  if (characters.isAtBoundary()) return width;
  return std::max<qsizetype>(characters.toPreviousBoundary(), 0);
}

qsizetype firstPieceLength(QStringView text, qsizetype width) {
  const qsizetype within = wholeCharactersWithin(text, width);
  if (within > 0 || text.isEmpty()) return within;
  if (text.size() == 1 || plainlyApart(text[0], text[1])) return 1;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = characters.toNextBoundary();
  return end > 0 ? end : text.size();
}

QStringList wrap(const QString& text, int width) {
  QStringList lines;
  forEachWrappedLine(text, width, [&](QString line) { lines.append(std::move(line)); });
  return lines;
}

void appendPadded(QString& out, QStringView text, int width, QStringView align) {
  const qsizetype cells = std::max(width, 0);
  const bool cut = text.size() > cells;
  // A text too long keeps the whole characters that fit before its "."; a character torn in two would leave a cell
  // short, which is padded as any shorter text.
  const QStringView shown = cut ? text.first(wholeCharactersWithin(text, cells < 2 ? cells : cells - 1)) : text;
  const QStringView dot = cut && cells >= 2 ? QStringView(u".") : QStringView();
  const qsizetype spaces = cells - shown.size() - dot.size();
  const qsizetype before = align == "right"_L1 ? spaces : align == "center"_L1 ? spaces / 2 : 0;
  out.resize(out.size() + before, u' ');
  out.append(shown).append(dot);
  out.resize(out.size() + spaces - before, u' ');
}

QString pad(const QString& text, int width, QStringView align) {
  QString padded;
  padded.reserve(std::max(width, 0));
  appendPadded(padded, text, width, align);
  return padded;
}

}  // namespace zivora::printing
