// The drawing of a product's thumbnail: a rounded square with its picture cropped to fill, a placeholder, and the
// carousel's position marks.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>

class QPainter;

namespace zivora::app {

struct ThumbnailPainter {
  // No picture: a light grey square with an image symbol at 40 % of the side; a null picture
  // (one that cannot be drawn): the same with a broken-image symbol.
  static void paintPlaceholder(QPainter& painter, const QRect& square, bool broken, qreal ratio);
  static void paintPicture(QPainter& painter, const QRect& square, const QImage& picture, qreal ratio);
  // One mark per picture in a centred row 2 px above the bottom edge; the current one 6 wide and
  // white, the others 4 wide at 70 % opacity. `grow` (0 to 1) eases the change between marks.
  static void paintMarks(QPainter& painter, const QRect& square, int count, int current, int previous = -1,
                         qreal grow = 1);
  // The square rounded with radius 8 around the whole drawing.
  static void clip(QPainter& painter, const QRect& square);
};

}  // namespace zivora::app
