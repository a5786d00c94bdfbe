#include "widgets/card_painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"

namespace zivora {

QFont pixelFont(QFont font, int pixels, bool bold) {
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QColor tinted(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

int drawElidedText(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment alignment) {
  const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
  drawOwnText(painter, rect, int(alignment | Qt::AlignVCenter | Qt::AlignAbsolute), shown);
  return painter->fontMetrics().horizontalAdvance(shown);
}

void drawOwnText(QPainter* painter, const QRectF& rect, int flags, const QString& text) {
  const int horizontal = int(QStyle::visualAlignment(painter->layoutDirection(),
                                                     Qt::Alignment(flags & Qt::AlignHorizontal_Mask)));
  const int others = flags & ~Qt::AlignHorizontal_Mask & ~(Qt::TextForceLeftToRight | Qt::TextForceRightToLeft);
  painter->drawText(rect, others | horizontal | Qt::AlignAbsolute | ownDirectionFlag(text), text);
}

namespace {

// Every line `plain` takes when laid out at `room`, each with where it starts.
std::vector<std::pair<int, QString>> laidOut(const QString& plain, const QFont& font, int room) {
  QTextLayout layout(plain, font);
  QTextOption option;
  option.setTextDirection(ownDirection(plain));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<std::pair<int, QString>> lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(room);
    lines.emplace_back(line.textStart(), plain.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

// The lines of `plain` at `width`, none wider than `width` once drawn on its own: a line measured alone may take a
// pixel more than it took within its paragraph (its shaping, the rounding of its advance), with some faces.
std::vector<std::pair<int, QString>> wrapped(const QString& plain, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  for (int room = width;;) {
    std::vector<std::pair<int, QString>> lines = laidOut(plain, font, room);
    int over = 0;
    for (const auto& [start, line] : lines) over = std::max(over, metrics.horizontalAdvance(line) - width);
    if (over == 0 || room <= 1) return lines;
    room = std::max(1, room - over);
  }
}

// `text` cut with an ellipsis to fit `width` once drawn on its own: the cut is measured before its ellipsis is shaped
// with the letters before it, which may take a pixel more (an Arabic letter joined to it).
QString elided(const QString& text, const QFontMetrics& metrics, int width) {
  for (int room = width;;) {
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    const int over = metrics.horizontalAdvance(shown) - width;
    if (over <= 0 || room <= 1) return shown;
    room = std::max(1, room - over);
  }
}

}  // namespace

QStringList fittedLines(const QString& text, const QFont& font, int width, int maxLines) {
  const QString plain = text.simplified();
  std::vector<std::pair<int, QString>> lines = wrapped(plain, font, width);
  const QFontMetrics metrics(font);
  if (lines.size() > 1 && int(lines.size()) <= maxLines) {
    // Whole in its lines: the narrowest width that keeps as many lines, never narrower than its longest word, evens
    // them out, so that the last line does not hold one short word where a better break exists.
    int narrow = 1;
    for (const QString& word : plain.split(u' ', Qt::SkipEmptyParts)) {
      narrow = std::max(narrow, metrics.horizontalAdvance(word) + 1);
    }
    int wide = width;
    while (narrow < wide) {
      const int middle = (narrow + wide) / 2;
      if (wrapped(plain, font, middle).size() <= lines.size()) {
        wide = middle;
      } else {
        narrow = middle + 1;
      }
    }
    if (wide < width) lines = wrapped(plain, font, wide);
  }
  QStringList fitted;
  for (const auto& [start, line] : lines) {
    if (fitted.size() == maxLines - 1 && int(lines.size()) > maxLines) {
      fitted << elided(plain.mid(start), metrics, width);
      break;
    }
    fitted << line;
    if (fitted.size() == maxLines) break;
  }
  return fitted;
}

void paintCard(QPainter* painter, const QRect& card, const QPen& edge, bool focused) {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter->fillPath(outline, AppColors::surface);
  painter->setPen(edge);
  painter->drawPath(outline);
  if (focused) {
    painter->setPen(QPen(AppColors::primary, 2));
    painter->drawPath(outline);
  }
}

}  // namespace zivora
