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

bool CharacterBreaks::between(qsizetype at) {
  if (!characters_) characters_.emplace(QTextBoundaryFinder::Grapheme, text_);
  characters_->setPosition(at);
  return characters_->isAtBoundary();
}

bool CharacterBreaks::startsCharacter(qsizetype at) {
  return at <= 0 || at >= text_.size() || plainlyApart(text_[at - 1], text_[at]) || between(at);
}

qsizetype CharacterBreaks::wholeCharactersWithin(QStringView piece, qsizetype width) {
  if (piece.size() <= width) return piece.size();
  if (width <= 0) return 0;
  const qsizetype start = piece.data() - text_.data();
  if (startsCharacter(start + width)) return width;
  // Back to the last character that starts inside the piece: the finder stands on `start + width` after between().
  return std::max<qsizetype>(characters_->toPreviousBoundary() - start, 0);
}

qsizetype CharacterBreaks::firstPieceLength(QStringView piece, qsizetype width) {
  const qsizetype within = wholeCharactersWithin(piece, width);
  if (within > 0 || piece.isEmpty()) return within;
  const qsizetype start = piece.data() - text_.data();
  if (piece.size() == 1 || plainlyApart(piece[0], piece[1])) return 1;
  if (!characters_) characters_.emplace(QTextBoundaryFinder::Grapheme, text_);
  characters_->setPosition(start);
  const qsizetype end = characters_->toNextBoundary();
  return end > start ? std::min(end - start, piece.size()) : piece.size();
}

qsizetype wholeCharactersWithin(QStringView text, qsizetype width) {
  return CharacterBreaks(text).wholeCharactersWithin(text, width);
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
