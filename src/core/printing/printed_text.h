// Text drawn on a printed picture (a ticket's image, a receipt line's picture), measured and drawn by one layout.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace zivora::printing {

// The invisible marks that set the direction of a text (ALM, LRM, RLM, the embeddings, overrides and isolates) order
// the text and take no room: they are laid out in the text's own font, never in a fallback font that the machine
// happens to have glyphs of them in, whose greater height or width would otherwise become the printed line's.
class PrintedText {
 public:
  // Lines at most `width` dots wide, broken as `option` says (a line feed starts a new line), placed as `option`
  // aligns them on that width, one under the other on whole dots with the font's leading between them.
  PrintedText(const QString& text, const QFont& font, const QTextOption& option, double width);

  // One line as wide as its text, read in `direction`.
  PrintedText(const QString& text, const QFont& font, Qt::LayoutDirection direction);

  PrintedText(const PrintedText&) = delete;
  PrintedText& operator=(const PrintedText&) = delete;

  // The width of the widest line and the height of the lines together.
  QSizeF size() const { return size_; }

  // The lines with the top-left corner of their box at `topLeft`, in the painter's pen.
  void draw(QPainter& painter, const QPointF& topLeft) const;

 private:
  void layOut(const QFont& font, double width);

  QTextLayout layout_;
  QSizeF size_;
};

}  // namespace zivora::printing
