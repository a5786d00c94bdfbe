/*
 * A search scans all the controller's products and keeps only the positions of the matches, in
 * list order; data then reads each product afresh through its position. The positions therefore
 * hold as long as that list keeps its order and size, and a new search is needed after it changes.
 * Pictures come from the catalogue, whose signal repaints them.
 */
#include "modules/pos/views/search_results_model.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"
#include "core/utils/search_fold.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/views/product_texts.h"
#include "widgets/app_icon.h"

namespace zivora::app {

SearchResultsModel::SearchResultsModel(const PosController& pos, TillCatalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent), pos_(pos), catalogue_(catalogue) {
  connect(&catalogue_, &TillCatalogue::thumbnailsChanged, this, [this] {
    // Only the picture role of the first column is announced, so text and prices are not asked for
    // again. The test avoids a range ending at row -1.
    if (!found_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
  });
}

// The whole search lies between the reset calls, so views drop their old rows and selection even
// when the new text finds nothing.
void SearchResultsModel::search(const QString& text) {
  beginResetModel();
  found_.clear();
  // Outer spaces do not count: " a " has one character and leaves the list empty. Name and SKU go
  // through the same folding as the text, so they compare alike.
  if (text.trimmed().size() >= 2) {
    const QString wanted = SearchFold::fold(text);
    const std::vector<Product>& all = pos_.allProducts();
    for (size_t at = 0; at < all.size(); ++at) {
      const Product& product = all[at];
      if (SearchFold::fold(product.name).contains(wanted) ||
          SearchFold::fold(product.sku.value_or(QString())).contains(wanted)) {
        found_.push_back(int(at));
      }
    }
  }
  endResetModel();
}

// The one bounds check of the model: data relies on it for invalid indexes, whose row is -1.
int SearchResultsModel::positionAt(int row) const { return row >= 0 && row < int(found_.size()) ? found_[size_t(row)] : -1; }

// A valid parent means a cell, and cells of a table have no children.
int SearchResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(found_.size()); }

int SearchResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
  const int position = positionAt(index.row());
  if (position < 0) return {};
  const Product& product = pos_.allProducts()[size_t(position)];
  if (index.column() == 1) {
    if (role == Qt::DisplayRole) return displayPrice(product);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignVCenter | Qt::AlignTrailing);
    if (role == Qt::FontRole) {
      QFont font;
      font.setPointSize(12);
      font.setWeight(QFont::DemiBold);
      return font;
    }
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return isolated(product.name) + QLatin1Char('\n') + product.sku.value_or(QStringLiteral("-"));
    case Qt::AccessibleTextRole:
      // Screen readers get the name alone, without the SKU line.
      return product.name;
    case Qt::DecorationRole: {
      const TillCatalogue::Thumbnail thumbnail = catalogue_.thumbnail(product.id);
      if (thumbnail.state == TillCatalogue::Picture::Shown) {
        // Expanding fills the 40 pixel square and lets the longer side run over: a 200 x 100 image
        // becomes 80 x 40.
        return QPixmap::fromImage(thumbnail.image.scaled(40, 40, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
      }
      // Any state other than Shown gets the placeholder, at the same size so that the text stays
      // aligned.
      return AppIcon::pixmap(QStringLiteral("inventory_2"), AppColors::mutedText, 40);
    }
    default:
      return {};
  }
}

}  // namespace zivora::app
