// The drawn cells of the product list: the thumbnail, turning through the pictures of a product that has several, and
// the till tick or cross.
#pragma once

#include "widgets/grounded_delegate.h"

namespace zivora::app {

class ProductThumbnails;
class ProductTableModel;

// Pictures are read only for the lines drawn; a line shows the placeholder until they arrive.
class ProductCellsDelegate : public GroundedDelegate {
  Q_OBJECT

 public:
  static constexpr int thumbnailSide = 40;

  ProductCellsDelegate(const ProductTableModel& model, ProductThumbnails& thumbnails, QObject* parent = nullptr);

  // The carousels move on by one picture.
  void turn() { ++turn_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paintThumbnail(QPainter* painter, const QRect& cell, const QString& productId, bool hasImage,
                      qreal ratio) const;

  const ProductTableModel& model_;
  ProductThumbnails& thumbnails_;
  int turn_ = 0;
};

}  // namespace zivora::app
