// What the list delegates paint their cards with: fonts by pixel size, tints, texts cut to their place, and the card.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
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
// The card's rounded shape on white with its edge, and the focus ring over it when it has the focus.
void paintCard(QPainter* painter, const QRect& card, const QPen& edge, bool focused);

}  // namespace zivora
