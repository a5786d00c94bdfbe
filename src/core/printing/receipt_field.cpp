/*
 * Converts a template field between its stored JSON map and the editable object, and works out the
 * column order of its items table. Reading goes through FieldMapReader, which supplies a fallback
 * for each key that is absent; writing puts out the whole set of keys, defaults included. A field
 * read from a sparse map is therefore complete once written again. A new member has to be added to
 * both directions, or its value is lost on the way through storage.
 */
#include "core/printing/receipt_field.h"

#include <QUuid>

#include "core/printing/field_map_reader.h"
#include "core/printing/template_type_error.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

// An id that is present is kept as it is, even an empty one; only an absent id leads to a new
// UUID. The parameters hide the members of the same name, so the body could not reach the members
// by their plain names.
ReceiptField::ReceiptField(QString type, QString align, QString customText, int separatorLength,
                           std::optional<QString> id)
    : id(id ? std::move(*id) : QUuid::createUuid().toString(QUuid::WithoutBraces)),
      type(std::move(type)),
      align(std::move(align)),
      customText(std::move(customText)),
      separatorLength(separatorLength) {}

ReceiptField ReceiptField::fromJson(const QJsonObject& json) {
  const FieldMapReader read(json);
  std::optional<QString> type = read.optionalText("type"_L1);
  // The type is the one key with nothing to fall back on, so reading stops here before a field is
  // built.
  if (!type) throw TemplateTypeError("type", "a text");
  // These values go through the constructor because it sets no defaults for them. A stored map
  // without an id gets a fresh UUID at each reading, so two readings of the same map give fields
  // with different ids.
  ReceiptField field(std::move(*type), read.text("align"_L1, u"left"_s),
                     read.text("customText"_L1, {}), read.whole("separatorLength"_L1, 40),
                     read.optionalText("id"_L1));
  // Every other default is the member's own, except the font size: 12 in the designer, 10 here.
  field.x = read.real("x"_L1, field.x);
  // Passing the member's current value as the fallback keeps the defaults in the header alone.
  // Changing an initialiser there also changes how stored maps lacking that key are read.
  field.y = read.real("y"_L1, field.y);
  field.fontSize = read.real("fontSize"_L1, 10);
  field.bold = read.flag("bold"_L1, field.bold);
  field.italic = read.flag("italic"_L1, field.italic);
  field.underline = read.flag("underline"_L1, field.underline);
  field.transform = read.text("transform"_L1, field.transform);
  field.separatorStyle = read.text("separatorStyle"_L1, field.separatorStyle);
  field.separatorThickness = read.real("separatorThickness"_L1, field.separatorThickness);
  field.customLabel = read.text("customLabel"_L1, field.customLabel);
  field.showQty = read.flag("showQty"_L1, field.showQty);
  field.showPrice = read.flag("showPrice"_L1, field.showPrice);
  field.showTotal = read.flag("showTotal"_L1, field.showTotal);
  field.currencySuffix = read.flag("currencySuffix"_L1, field.currencySuffix);
  field.colLabelArticle = read.text("colLabelArticle"_L1, field.colLabelArticle);
  field.colLabelQty = read.text("colLabelQty"_L1, field.colLabelQty);
  field.colLabelPrice = read.text("colLabelPrice"_L1, field.colLabelPrice);
  field.colLabelTotal = read.text("colLabelTotal"_L1, field.colLabelTotal);
  field.columnOrder = read.text("columnOrder"_L1, field.columnOrder);
  field.colAlignArticle = read.text("colAlignArticle"_L1, field.colAlignArticle);
  field.colAlignQty = read.text("colAlignQty"_L1, field.colAlignQty);
  field.colAlignPrice = read.text("colAlignPrice"_L1, field.colAlignPrice);
  field.colAlignTotal = read.text("colAlignTotal"_L1, field.colAlignTotal);
  return field;
}

JsonObject ReceiptField::toJson() const {
  JsonObject json;
  // The order of this chain is the order of the stored keys, so a call moved within it changes the
  // written text.
  json.insert(u"id"_s, id)
      .insert(u"type"_s, type)
      .insert(u"x"_s, x)
      .insert(u"y"_s, y)
      .insert(u"fontSize"_s, fontSize)
      .insert(u"bold"_s, bold)
      .insert(u"italic"_s, italic)
      .insert(u"underline"_s, underline)
      .insert(u"transform"_s, transform)
      .insert(u"align"_s, align)
      .insert(u"customText"_s, customText)
      .insert(u"separatorStyle"_s, separatorStyle)
      .insert(u"separatorThickness"_s, separatorThickness)
      .insert(u"separatorLength"_s, separatorLength)
      .insert(u"customLabel"_s, customLabel)
      .insert(u"showQty"_s, showQty)
      .insert(u"showPrice"_s, showPrice)
      .insert(u"showTotal"_s, showTotal)
      .insert(u"currencySuffix"_s, currencySuffix)
      .insert(u"colLabelArticle"_s, colLabelArticle)
      .insert(u"colLabelQty"_s, colLabelQty)
      .insert(u"colLabelPrice"_s, colLabelPrice)
      .insert(u"colLabelTotal"_s, colLabelTotal)
      .insert(u"columnOrder"_s, columnOrder)
      .insert(u"colAlignArticle"_s, colAlignArticle)
      .insert(u"colAlignQty"_s, colAlignQty)
      .insert(u"colAlignPrice"_s, colAlignPrice)
      .insert(u"colAlignTotal"_s, colAlignTotal);
  return json;
}

// An empty order means all four columns, but a text naming no known column gives an empty list.
QStringList ReceiptField::orderedColumns() const {
  static const QStringList known{u"article"_s, u"qty"_s, u"price"_s, u"total"_s};
  if (columnOrder.isEmpty()) return known;
  QStringList columns;
  // Unknown names and repeats are dropped, the first mention deciding the place:
  // "total,foo,qty,total" gives total, qty. Names must match exactly, so " qty" with a leading
  // space is dropped too.
  for (const QString& entry : columnOrder.split(u',')) {
    if (known.contains(entry) && !columns.contains(entry)) columns.append(entry);
  }
  return columns;
}

}  // namespace zivora::printing
