/*
 * Paints the picture and on-sale columns by hand and leaves other cells to QStyledItemDelegate.
 * paint finds the product through the model, and the thumbnails are asked for by product id at
 * that moment. turn only advances a counter shared by the rows and asks for no repaint, so its
 * caller must update the view.
 */
#include "modules/products/views/product_cells_delegate.h"

#include <QPainter>

#include "config/app_colors.h"
#include "modules/products/controllers/product_table_model.h"
#include "modules/products/controllers/product_thumbnails.h"
#include "modules/products/views/photo_carousel.h"
#include "modules/products/views/thumbnail_painter.h"
#include "widgets/app_icon.h"

namespace zivora::app {

ProductCellsDelegate::ProductCellsDelegate(const ProductTableModel& model, ProductThumbnails& thumbnails,
                                           QObject* parent)
    : GroundedDelegate(parent), model_(model), thumbnails_(thumbnails) {}

void ProductCellsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const Product* product = model_.row(index.row());
  // A row without a product falls back to the standard painting too.
  if (!product || (index.column() != ProductTableModel::Picture && index.column() != ProductTableModel::OnSale)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  paintGround(painter, option, index);
  const qreal ratio = painter->device()->devicePixelRatioF();
  if (index.column() == ProductTableModel::Picture) {
    paintThumbnail(painter, option.rect, product->id, product->image.has_value(), ratio);
    return;
  }
  constexpr int side = 20;
  // Centred vertically: in a row 50 high starting at 0, center().y() is 24, so the mark starts at
  // 24 - 10 + 1 = 15 and leaves 15 below.
  const QRect mark(option.rect.left() + 8, option.rect.center().y() - side / 2 + 1, side, side);
  painter->drawPixmap(mark, product->isActiveInPos
                                ? AppIcon::pixmap(QStringLiteral("check_circle"), AppColors::success, side, ratio)
                                : AppIcon::pixmap(QStringLiteral("close"), AppColors::error, side, ratio));
}

void ProductCellsDelegate::paintThumbnail(QPainter* painter, const QRect& cell, const QString& productId,
                                          bool hasImage, qreal ratio) const {
  const QRect square(cell.left() + 6, cell.center().y() - thumbnailSide / 2 + 1, thumbnailSide, thumbnailSide);
  // Keeps the clip to this cell; both branches below reach the matching restore.
  painter->save();
  ThumbnailPainter::clip(*painter, square);
  const QList<QImage>* pictures = hasImage ? thumbnails_.pictures(productId) : nullptr;
  if (!pictures || pictures->isEmpty()) {
    // A picture text that holds no readable picture shows the same placeholder as none.
    ThumbnailPainter::paintPlaceholder(*painter, square, false, ratio);
  } else {
    const int count = static_cast<int>(pictures->size());
    // Products with two and three pictures move on together but wrap at their own count. A single
    // picture gives index 0, as does anything modulo 1.
    const int current = (PhotoCarousel::firstPage + (count > 1 ? turn_ : 0)) % count;
    ThumbnailPainter::paintPicture(*painter, square, pictures->at(current), ratio);
    ThumbnailPainter::paintMarks(*painter, square, count, current);
  }
  painter->restore();
}

// The picture column asks for 40 + 12 = 52 pixels of width, and each cell for at least 48 of
// height.
QSize ProductCellsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  return {index.column() == ProductTableModel::Picture ? thumbnailSide + 12 : base.width(),
          std::max(base.height(), thumbnailSide + 8)};
}

}  // namespace zivora::app
