// The items table of a receipt as lines of text on the character grid.
#pragma once

#include <QJsonObject>
#include <QStringList>

#include "core/printing/items_table_format.h"
#include "core/printing/receipt_data.h"

namespace zivora::printing {

// A header line, then one row per item under the format's columns, no line wider than `width`.
// Figures are never cut: a column widens to its longest figure and the article column gives way
// (down to nothing); a row still too wide continues on the next line, every row breaking at the
// same column. An item name too long for its cell gets lines of its own above a row with an empty
// article cell.
QStringList itemsTable(const ItemsTableFormat& format, const ReceiptData& data, int width);

// The same from a stored field map. Throws TemplateTypeError on a mistyped key.
QStringList itemsTable(const QJsonObject& field, const ReceiptData& data, int width);

}  // namespace zivora::printing
