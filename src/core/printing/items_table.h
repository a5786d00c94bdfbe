// The items table of a receipt as lines of text on the character grid.
#pragma once

#include <QJsonObject>
#include <QStringList>

#include "core/printing/receipt_data.h"

namespace zivora::printing {

// A header line, then one row per item under the columns the field shows, in its column order.
// An item name too long for its cell gets lines of its own above a row with an empty article
// cell. Throws TemplateTypeError on a mistyped key.
QStringList itemsTable(const QJsonObject& field, const ReceiptData& data, int width);

}  // namespace zivora::printing
