// The program's icons and logo, drawn from the SVG resources in any colour and size.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zivora {

class AppIcon {
 public:
  // `name` is the file name of an icon in the resources, without its folder and ".svg".
  static QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
  static QIcon icon(const QString& name, const QColor& color, int size = 24);
  // The icon of a choice such as a tab: grey, and violet while it is the chosen one.
  static QIcon choiceIcon(const QString& name, int size = 24);
  static QPixmap logo(int size, qreal devicePixelRatio = 1.0);
  // The icon that points the same way along the reading direction: on a right-to-left screen an arrow or a
  // chevron named for a left-to-right one is its mirror ("arrow_forward" points left there). Other names stay.
  static QString along(const QString& name, Qt::LayoutDirection direction);
};

}  // namespace zivora
