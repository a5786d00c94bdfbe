#include "core/printing/printed_text.h"

#include <QFontMetricsF>
#include <QList>
#include <algorithm>
#include <cmath>

namespace zivora::printing {

namespace {

// Wider than any printed line: one that is not wrapped stands on its text's width, from its left edge.
constexpr double kUnbounded = 1 << 20;

bool setsDirection(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Each run of direction marks in `font` alone: a font without their glyphs draws nothing for them and keeps its own
// height, since they are characters that are never shown.
QList<QTextLayout::FormatRange> marksInOwnFont(const QString& text, const QFont& font) {
  QFont own = font;
  own.setStyleStrategy(QFont::StyleStrategy(own.styleStrategy() | QFont::NoFontMerging));
  QList<QTextLayout::FormatRange> ranges;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!setsDirection(text[i])) continue;
    if (!ranges.isEmpty() && ranges.back().start + ranges.back().length == i) {
      ++ranges.back().length;
      continue;
    }
    QTextLayout::FormatRange range;
    range.start = int(i);
    range.length = 1;
    range.format.setFont(own);
    ranges.append(range);
  }
  return ranges;
}

}  // namespace

PrintedText::PrintedText(const QString& text, const QFont& font, const QTextOption& option, double width) {
  QString lines = text;
  lines.replace(u'\n', QChar::LineSeparator);
  layout_.setText(lines);
  layout_.setTextOption(option);
  layOut(font, width);
}

PrintedText::PrintedText(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
  layout_.setText(text);
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(direction);
  layout_.setTextOption(option);
  layOut(font, kUnbounded);
}

void PrintedText::layOut(const QFont& font, double width) {
  layout_.setFont(font);
  layout_.setFormats(marksInOwnFont(layout_.text(), font));
  const double leading = QFontMetricsF(font).leading();
  double height = -leading;
  double widest = 0;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(width);
    height = std::ceil(height + leading);
    line.setPosition(QPointF(0, height));
    height += line.ascent() + line.descent();
    widest = std::max(widest, line.naturalTextWidth());
  }
  layout_.endLayout();
  size_ = QSizeF(widest, std::max(height, 0.0));
}

void PrintedText::draw(QPainter& painter, const QPointF& topLeft) const { layout_.draw(&painter, topLeft); }

}  // namespace zivora::printing
