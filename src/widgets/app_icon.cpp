/*
 * Reads SVG files from the resources, puts the wanted colour into their text and draws them on
 * square transparent pixmaps. The icons bundle a pixmap for ratio 1 and one for ratio 2. Nothing
 * is cached here: each call reads and draws again.
 */
#include "widgets/app_icon.h"

#include <QFile>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

#include "config/app_colors.h"

namespace zivora {

namespace {

QPixmap render(const QByteArray& svg, int size, qreal devicePixelRatio) {
  QSvgRenderer renderer(svg);
  // Sized in physical pixels: 24 at ratio 2 gives 48 × 48, which the ratio set after drawing shows
  // as 24.
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  // A missing or unreadable SVG leaves a transparent pixmap of the full size.
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QByteArray resource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QPixmap AppIcon::pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
  QByteArray svg = resource(QStringLiteral(":/icons/%1.svg").arg(name));
  // Only shapes painted with "currentColor" change; HexRgb drops any transparency of the colour.
  svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
  return render(svg, size, devicePixelRatio);
}

QIcon AppIcon::icon(const QString& name, const QColor& color, int size) {
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(pixmap(name, color, size, ratio));
  return icon;
}

QIcon AppIcon::choiceIcon(const QString& name, int size) {
  QIcon icon;
  for (const qreal ratio : {1.0, 2.0}) {
    icon.addPixmap(pixmap(name, AppColors::secondaryText, size, ratio), QIcon::Normal, QIcon::Off);
    icon.addPixmap(pixmap(name, AppColors::primary, size, ratio), QIcon::Normal, QIcon::On);
  }
  return icon;
}

QString AppIcon::along(const QString& name, Qt::LayoutDirection direction) {
  if (direction != Qt::RightToLeft) return name;
  static const QList<std::pair<QString, QString>> mirrors = {
      {QStringLiteral("arrow_forward"), QStringLiteral("arrow_back")},
      {QStringLiteral("chevron_right"), QStringLiteral("chevron_left")},
  };
  // Pairs are tried both ways, so "chevron_left" also becomes "chevron_right".
  for (const auto& [one, other] : mirrors) {
    if (name == one) return other;
    if (name == other) return one;
  }
  return name;
}

QPixmap AppIcon::logo(int size, qreal devicePixelRatio) {
  return render(resource(QStringLiteral(":/images/logo.svg")), size, devicePixelRatio);
}

}  // namespace zivora
