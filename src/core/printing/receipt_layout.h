// Lays a receipt template and the values of one sale out as lines on a character grid.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/printing/print_field.h"
#include "core/printing/receipt_data.h"
#include "core/printing/receipt_line.h"
#include "core/printing/receipt_template.h"

namespace zivora::printing {

// The whole receipt: the template's fields in order, with the store QR block after the first
// "footer_text" field, or at the end when there is none.
QList<ReceiptLine> layoutReceipt(const ReceiptTemplate& receiptTemplate, const ReceiptData& data,
                                 int charsPerLine);

// The same from the stored field maps. Throws TemplateTypeError on a field key of the wrong JSON
// type.
QList<ReceiptLine> layoutReceipt(const QList<QJsonObject>& fields, const ReceiptData& data,
                                 int charsPerLine);

// The lines of one field (none for an unknown type or an empty value).
QList<ReceiptLine> layoutField(const PrintField& field, const ReceiptData& data, int charsPerLine);

// The same from one stored field map. Throws TemplateTypeError on a key of the wrong JSON type.
QList<ReceiptLine> layoutField(const QJsonObject& field, const ReceiptData& data, int charsPerLine);

// An empty line, the centred bold message and the QR code of the online store; none without an
// address.
QList<ReceiptLine> storeQrLines(const ReceiptData& data, int charsPerLine);

// Printed above the store QR code when the shop has set no message of its own.
QString defaultStoreQrMessage();

}  // namespace zivora::printing
