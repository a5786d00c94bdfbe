/*
 * Makes a list view that scrolls by pixel. Uniform item sizes let it measure one row for all, so
 * the delegate's rows must share one size.
 */
#include "widgets/card_list.h"

#include <QListView>

namespace zivora {

QListView* cardList(const QString& accessibleName, QWidget* parent) {
  auto* list = new QListView(parent);
  list->setFrameShape(QFrame::NoFrame);
  list->setUniformItemSizes(true);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  list->setAccessibleName(accessibleName);
  return list;
}

}  // namespace zivora
