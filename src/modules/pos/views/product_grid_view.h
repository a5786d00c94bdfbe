// The till's product grid: as many columns as 170 px fit (2 to 8), cards 1.1 times as wide as high, only the visible ones drawn.
#pragma once

#include <QTableView>

namespace zivora::app {

class ProductGridModel;

// Tapping a card, or Enter or Space on the card that has the focus, chooses its product. A finger
// drags it up and down.
class ProductGridView : public QTableView {
  Q_OBJECT

 public:
  static constexpr int cardWidth = 170;

  // The grid's width divided by 170, rounded down, kept within 2..8.
  static int columnsFor(int width);

  ProductGridView(ProductGridModel& model, QWidget* parent = nullptr);

 signals:
  // The product's position in the controller's list of every product.
  void productChosen(int position);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void layOut();
  void choose(const QModelIndex& index);

  // How far a finger moves before it drags rather than taps.
  static constexpr int dragDistance = 12;

  ProductGridModel& model_;
  QPointF touchStart_;
  QPointF touchLast_;
  bool dragging_ = false;
};

}  // namespace zivora::app
