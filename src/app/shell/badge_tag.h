// The rounded tag that carries a navigation item's badge text.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace zivora::app {

class BadgeTag {
 public:
  // White bold text of `pixelSize` on a pill of `color`, at least as wide as it is high.
  BadgeTag(QString text, QColor color, int pixelSize, const QFont& baseFont);

  QSize size() const;
  void paint(QPainter& painter, const QRect& rect) const;

 private:
  QString text_;
  QColor color_;
  QFont font_;
};

}  // namespace zivora::app
