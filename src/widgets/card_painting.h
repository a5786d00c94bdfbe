// What the list delegates paint their cards with: fonts by pixel size, tints, texts cut to their place, and the card.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>

class QPainter;
class QPen;
class QRect;

namespace zivora {

QFont pixelFont(QFont font, int pixels, bool bold);
QColor tinted(QColor colour, int alpha);
// Draws `text` in `rect`, vertically centred and cut with an ellipsis when it does not fit, and answers the width
// drawn. The rectangle is placed for the reading direction already: the alignment is not mirrored again.
int drawElidedText(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment alignment);
// Draws `text` in `rect` laid out in its own direction (a French name reads the same on an Arabic screen), placed by
// `flags` as the painter's direction places a leading, trailing or centred text.
void drawOwnText(QPainter* painter, const QRectF& rect, int flags, const QString& text);
// The lines `text` takes at `width` in `font`, at most `maxLines`, the last one cut with an ellipsis at the end of
// the text's own direction when the text goes on. A text whole in its lines is broken where they come out most even.
QStringList fittedLines(const QString& text, const QFont& font, int width, int maxLines);
// The card's rounded shape on white with its edge, and the focus ring over it when it has the focus.
void paintCard(QPainter* painter, const QRect& card, const QPen& edge, bool focused);

}  // namespace zivora
