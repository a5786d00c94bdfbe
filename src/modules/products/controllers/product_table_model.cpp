/*
 * Gives the view the text, font, colour and accessible wording of each product cell, computed from
 * the row at each call. The paging base supplies the rows, and data() answers by role first, then
 * by column. The Column enum fixes the order that both data() and headerData() follow.
 */
#include "modules/products/controllers/product_table_model.h"

#include <QFont>

#include "config/app_colors.h"
#include "core/database/product_price.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

namespace {

QFont bold() {
  QFont font;
  font.setBold(true);
  return font;
}

}  // namespace

double ProductTableModel::margin(const Product& product) {
  const double effective = ProductPrice::effective(product);
  // Keeps the division below from a zero price. Bought at 100, an effective price of 150 gives 50
  // and one of 80 gives -20.
  if (product.purchasePrice <= 0 || effective <= 0) return 0;
  return (effective - product.purchasePrice) / product.purchasePrice * 100;
}

// A cell has no children, so a valid parent has no columns; the table stays flat.
int ProductTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ProductTableModel::data(const QModelIndex& index, int role) const {
  const Product* product = row(index.row());
  if (!product) return {};
  const int column = index.column();
  // A promo price that is missing or 0 counts as none: the cell shows "-" in the ordinary font and
  // colour.
  const bool promo = product->promoPrice.value_or(0) > 0;
  if (role == Qt::FontRole && (column == Margin || (column == Promo && promo))) return bold();
  if (role == Qt::ForegroundRole) {
    if (column == Promo && promo) return AppColors::error;
    // A margin of exactly 0 takes the error colour, and so does a product whose margin is 0
    // because a price is missing.
    if (column == Margin) return margin(*product) > 0 ? AppColors::success : AppColors::error;
    return {};
  }
  // This column has no display text, so its state is put into words here for assistive tools.
  if (role == Qt::AccessibleTextRole && column == OnSale) {
    return product->isActiveInPos ? QStringLiteral("Oui") : QStringLiteral("Non");
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case Sku:
      // A missing code and an empty one look the same, "-".
      return product->sku.value_or(QString()).isEmpty() ? QStringLiteral("-") : *product->sku;
    case Name:
      return product->name;
    case PurchasePrice:
      return formatPlainDinars(product->purchasePrice);
    case Price:
      return product->price ? formatPlainDinars(*product->price) : QStringLiteral("- DA");
    case Promo:
      return promo ? formatPlainDinars(*product->promoPrice) : QStringLiteral("-");
    case Margin:
      // One decimal: bought at 30 and sold at 40 shows "33.3%".
      return QString::number(margin(*product), 'f', 1) + u'%';
    case Stock:
      return QString::number(product->warehouseStock);
    // The picture, on-sale and actions columns end here, without text.
    default:
      return {};
  }
}

QVariant ProductTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Indexed by section, so the titles must stay in the order of the Column enum; value() gives an
  // empty title past the end.
  static const QStringList titles = {QString(),
                                     QStringLiteral("Code barre"),
                                     QStringLiteral("Nom"),
                                     QStringLiteral("Prix achat"),
                                     QStringLiteral("Prix vente"),
                                     QStringLiteral("Promo"),
                                     QStringLiteral("Marge"),
                                     QStringLiteral("Vente"),
                                     QStringLiteral("Stock"),
                                     QStringLiteral("Actions")};
  return titles.value(section);
}

}  // namespace zivora::app
