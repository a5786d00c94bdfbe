#include "core/printing/receipt_printer.h"

#include <QString>
#include <array>

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

struct DefaultField {
  const char16_t* type;
  int y;
  double fontSize;
  const char16_t* align;
  bool bold;
  const char16_t* customLabel;  // null: the map has no customLabel key
};

constexpr std::array<DefaultField, 20> kDefaultFields{{
    {u"store_name", 10, 18, u"center", true, nullptr},
    {u"store_address", 20, 10, u"center", false, nullptr},
    {u"store_phone", 30, 10, u"center", false, nullptr},
    {u"separator", 40, 10, u"center", false, nullptr},
    {u"ticket_number", 50, 10, u"left", false, u"Ticket : "},
    {u"date", 60, 10, u"left", false, u"Date : "},
    {u"cashier", 70, 10, u"left", false, u"Caissier : "},
    {u"customer_name", 80, 10, u"left", false, u"Client : "},
    {u"separator", 90, 10, u"center", false, nullptr},
    {u"items_table", 100, 10, u"left", false, nullptr},
    {u"separator", 110, 10, u"center", false, nullptr},
    {u"total", 120, 13, u"right", true, u"TOTAL : "},
    {u"discount", 130, 10, u"right", false, u"Remise : "},
    {u"points_discount", 140, 10, u"right", false, u"Points : "},
    {u"payment_method", 150, 10, u"right", false, u"Paiement : "},
    {u"tpe_reference", 160, 10, u"right", false, u"Ref TPE : "},
    {u"points_earned", 170, 10, u"right", false, u"Points gagnes : "},
    {u"separator", 180, 10, u"center", false, nullptr},
    {u"barcode", 190, 10, u"center", false, nullptr},
    {u"footer_text", 200, 10, u"center", false, nullptr},
}};

}  // namespace

QList<QJsonObject> ReceiptPrinter::defaultReceiptFields() {
  QList<QJsonObject> fields;
  fields.reserve(kDefaultFields.size());
  for (const DefaultField& field : kDefaultFields) {
    QJsonObject map{
        {u"type"_s, QString::fromUtf16(field.type)},
        {u"y"_s, field.y},
        {u"x"_s, 0},
        {u"fontSize"_s, field.fontSize},
        {u"align"_s, QString::fromUtf16(field.align)},
        {u"bold"_s, field.bold},
        {u"customText"_s, u""_s},
        {u"separatorLength"_s, 0},
    };
    if (field.customLabel) map.insert(u"customLabel"_s, QString::fromUtf16(field.customLabel));
    fields.append(map);
  }
  return fields;
}

}  // namespace zivora::printing
