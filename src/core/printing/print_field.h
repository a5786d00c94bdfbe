// One template field map read once into what the printed receipt takes from it, so that printing
// many receipts from one template reads no JSON.
#pragma once

#include <QJsonObject>
#include <QString>

#include "core/printing/items_table_format.h"
#include "core/printing/receipt_data.h"
#include "core/printing/receipt_line.h"

namespace zivora::printing {

struct PrintField {
  enum class Kind { Nothing, Value, Separator, Barcode, ItemsTable };
  enum class Transform { None, Uppercase, Capitalize };

  // Reads "type", then the keys that the type prints, each with the layout's default: a missing
  // "type" prints nothing and a missing "separatorLength" means the usable width. Keys that the
  // type ignores are not read, so their JSON type does not matter (a barcode reads only "align",
  // an items table no "align"). Throws TemplateTypeError on a mistyped key that the type reads.
  static PrintField read(const QJsonObject& map);

  Kind kind = Kind::Nothing;
  // A "footer_text" field, which the store QR block follows.
  bool isFooter = false;
  // Alignment, bold, underline and character size of every line of the field; an items table is
  // always aligned left.
  ReceiptLine style;
  // Value kind: the sale's value, or null when the value is `fixedValue` (a footer's text).
  QString (*valueOf)(const ReceiptData&) = nullptr;
  QString fixedValue;
  QString label;
  Transform transform = Transform::None;
  QChar separatorMark = u'=';
  // Above 0 and within the usable width: the separator's length; otherwise the usable width.
  int separatorLength = 0;
  ItemsTableFormat table;
};

}  // namespace zivora::printing
