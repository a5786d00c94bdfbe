// Draws one product card of the till's grid: centred with its thumbnail, or over its picture with a dark band, as the till's display setting says.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace zivora {

struct Product;

namespace app {

class ProductGridModel;
class TillCatalogue;

// Cards are 10 px apart: each is drawn 5 px inside its cell.
class ProductCardDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int gap = 10;

  ProductCardDelegate(const ProductGridModel& model, TillCatalogue& catalogue, QObject* parent = nullptr);

  // "background" draws the picture under the texts; any other value the centred card. `textSize`
  // is the name's size in points.
  void setLook(const QString& imageDisplay, double textSize);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QPixmap icon(const QString& name, const QColor& colour, int size, qreal ratio) const;
  // The name, price and badges centred in `area`; `light` for the dark band.
  void paintInfo(QPainter* painter, const QRect& area, const QModelIndex& index, bool light) const;
  // How the information is laid out in a height: the name's lines, the badges side by side or one
  // over the other, and the height it takes.
  struct InfoLayout {
    int nameLines;
    bool badgesInARow;
    int height;
  };
  InfoLayout infoLayout(const QFont& base, const Product& product, int width, int height) const;

  const ProductGridModel& model_;
  TillCatalogue& catalogue_;
  bool background_ = false;
  double textSize_ = 11;
  mutable QHash<QString, QPixmap> icons_;
};

}  // namespace app
}  // namespace zivora
