/*
 * Turns a stored field map into the currency suffix and the columns that the items table is laid
 * out with. Labels, alignments and visibility are read first; the comma-separated order then picks
 * from a fixed set of candidates, and the article column is put back if the order did not name it.
 * The result holds its own strings, so it does not depend on the map afterwards.
 */
#include "core/printing/items_table_format.h"

#include <algorithm>

#include "core/printing/field_map_reader.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

ItemsTableFormat ItemsTableFormat::read(const QJsonObject& map) {
  // Every key is read into a local before any column is built: a mistyped key throws, and must
  // not do so halfway through building an aggregate.
  const FieldMapReader read(map);
  ItemsTableFormat format;
  format.suffix = read.flag("currencySuffix"_L1, true) ? u" DA"_s : QString();
  const QString articleLabel = read.text("colLabelArticle"_L1, u"Article"_s);
  const QString articleAlign = read.text("colAlignArticle"_L1, u"left"_s);
  const QString qtyLabel = read.text("colLabelQty"_L1, u"Qte"_s);
  const QString qtyAlign = read.text("colAlignQty"_L1, u"right"_s);
  const bool showQty = read.flag("showQty"_L1, true);
  const QString priceLabel = read.text("colLabelPrice"_L1, u"Prix"_s);
  const QString priceAlign = read.text("colAlignPrice"_L1, u"right"_s);
  const bool showPrice = read.flag("showPrice"_L1, true);
  const QString totalLabel = read.text("colLabelTotal"_L1, u"Total"_s);
  const QString totalAlign = read.text("colAlignTotal"_L1, u"right"_s);
  const bool showTotal = read.flag("showTotal"_L1, true);
  const QString order = read.text("columnOrder"_L1, u"article,qty,price,total"_s);

  const struct {
    QLatin1StringView name;
    bool visible;
    Column column;
  } candidates[] = {
      {"article"_L1, true, {Cell::Article, articleLabel, articleAlign}},
      {"qty"_L1, showQty, {Cell::Qty, qtyLabel, qtyAlign}},
      {"price"_L1, showPrice, {Cell::Price, priceLabel, priceAlign}},
      {"total"_L1, showTotal, {Cell::Total, totalLabel, totalAlign}},
  };
  // Entries are not trimmed; a column named twice prints twice.
  for (const QStringView entry : QStringView(order).split(u',')) {
    for (const auto& candidate : candidates) {
      // A hidden column or an unknown name matches nothing and is dropped silently: with showQty
      // false, "total,qty" leaves only the total.
      if (candidate.visible && entry == candidate.name) {
        format.columns.append(candidate.column);
        break;
      }
    }
  }
  const bool hasArticle = std::any_of(format.columns.begin(), format.columns.end(),
                                      [](const Column& c) { return c.cell == Cell::Article; });
  // Relies on the article standing first among the candidates. An order of "total" becomes
  // article, total; an empty order becomes the article alone.
  if (!hasArticle) format.columns.prepend(candidates[0].column);
  return format;
}

}  // namespace zivora::printing
