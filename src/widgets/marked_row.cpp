/*
 * Puts an icon label before a given widget in a new, parentless row layout, drawing the icon once
 * for the pixel ratio that widget has now.
 */
#include "widgets/marked_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/app_icon.h"

namespace zivora {

QHBoxLayout* markedRow(const QString& icon, const QColor& colour, QWidget* marked, int size) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* mark = new QLabel(marked->parentWidget());
  mark->setPixmap(AppIcon::pixmap(icon, colour, size, marked->devicePixelRatioF()));
  row->addWidget(mark, 0, Qt::AlignVCenter);
  row->addWidget(marked, 1);
  return row;
}

}  // namespace zivora
