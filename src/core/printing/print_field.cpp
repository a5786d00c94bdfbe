/*
 * Turns one JSON field map into a PrintField according to its type. Barcode, separator, items
 * table and footer have branches of their own; any other name is looked up in a table that pairs
 * it with a function reading the sale. The field keeps that function rather than a value, so one
 * field serves many receipts. A type found in neither place leaves the field at Kind::Nothing.
 */
#include "core/printing/print_field.h"

#include "core/printing/field_map_reader.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

// 12 points with '+' give "+12 pts"; zero or a negative count gives an empty text, not "+0 pts".
QString pointsText(QChar sign, int points) {
  return points >= 1 ? sign + QString::number(points) + u" pts"_s : QString();
}

// The field types that print one value of the sale, with a label before it.
struct ValueType {
  QLatin1StringView name;
  // A plain function pointer suffices because the lambdas below capture nothing, which also lets
  // the table be constexpr.
  QString (*valueOf)(const ReceiptData&);
};

// Templates refer to these names, matched exactly and with case, so a field whose name is changed
// here prints nothing.
constexpr ValueType kValueTypes[] = {
    {"store_name"_L1, [](const ReceiptData& d) { return d.storeName; }},
    {"store_address"_L1, [](const ReceiptData& d) { return d.storeAddress; }},
    {"store_phone"_L1, [](const ReceiptData& d) { return d.storePhone; }},
    {"ticket_number"_L1, [](const ReceiptData& d) { return d.ticketNumber; }},
    {"reference_text"_L1, [](const ReceiptData& d) { return d.reference; }},
    {"date"_L1, [](const ReceiptData& d) { return d.date; }},
    {"cashier"_L1, [](const ReceiptData& d) { return orEmpty(d.cashier); }},
    {"customer_name"_L1, [](const ReceiptData& d) { return orEmpty(d.customerName); }},
    {"customer_phone"_L1, [](const ReceiptData& d) { return orEmpty(d.customerPhone); }},
    {"total"_L1, [](const ReceiptData& d) { return d.total; }},
    {"discount"_L1, [](const ReceiptData& d) { return orEmpty(d.discount); }},
    {"points_discount"_L1, [](const ReceiptData& d) { return orEmpty(d.pointsDiscount); }},
    {"debt_deducted"_L1, [](const ReceiptData& d) { return orEmpty(d.debtDeducted); }},
    {"points_kept_back"_L1, [](const ReceiptData& d) { return orEmpty(d.pointsKeptBack); }},
    {"payment_method"_L1, [](const ReceiptData& d) { return d.paymentMethod; }},
    {"tpe_reference"_L1, [](const ReceiptData& d) { return orEmpty(d.tpeReference); }},
    {"points_earned"_L1, [](const ReceiptData& d) { return pointsText(u'+', d.pointsEarned); }},
    {"points_redeemed"_L1, [](const ReceiptData& d) { return pointsText(u'-', d.pointsRedeemed); }},
};

// Both limits are exclusive: 11 gives 0, 11.5 and 15 give 1, 16 gives 2. The default font size of
// 10 gives 0.
int sizeForFontSize(double fontSize) {
  if (fontSize > 15) return 2;
  if (fontSize > 11) return 1;
  return 0;
}

// A missing or unknown name means no transform rather than an error.
PrintField::Transform transformNamed(const QString& name) {
  if (name == "uppercase"_L1) return PrintField::Transform::Uppercase;
  if (name == "capitalize"_L1) return PrintField::Transform::Capitalize;
  return PrintField::Transform::None;
}

// The default "solid" needs no test of its own: it gives '=', as does any unknown style.
QChar separatorMarkNamed(const QString& style) {
  if (style == "dashed"_L1) return u'-';
  if (style == "dotted"_L1) return u'.';
  return u'=';
}

// Leaves valueOf alone: a table type sets it before this call, a footer keeps it null.
void readValueKeys(PrintField& field, const FieldMapReader& read) {
  field.kind = PrintField::Kind::Value;
  field.label = read.text("customLabel"_L1, {});
  field.transform = transformNamed(read.text("transform"_L1, {}));
}

}  // namespace

PrintField PrintField::read(const QJsonObject& map) {
  const FieldMapReader read(map);
  const QString type = read.text("type"_L1, {});
  PrintField field;
  // Each type reads only the keys it prints with, so a key it ignores may hold anything: stored
  // templates carry keys of other types.
  const auto readStyle = [&] {
    field.style.align = read.text("align"_L1, u"left"_s);
    field.style.bold = read.flag("bold"_L1, false);
    field.style.underline = read.flag("underline"_L1, false);
    field.style.size = sizeForFontSize(read.real("fontSize"_L1, 10));
  };

  if (type == "barcode"_L1) {
    field.kind = Kind::Barcode;
    field.style.align = read.text("align"_L1, u"left"_s);
  } else if (type == "separator"_L1) {
    readStyle();
    field.kind = Kind::Separator;
    field.separatorMark = separatorMarkNamed(read.text("separatorStyle"_L1, u"solid"_s));
    field.separatorLength = read.whole("separatorLength"_L1, 0);
  } else if (type == "items_table"_L1) {
    // Always aligned left: its rows are padded to the line already.
    field.kind = Kind::ItemsTable;
    field.style.bold = read.flag("bold"_L1, false);
    field.style.underline = read.flag("underline"_L1, false);
    field.style.size = sizeForFontSize(read.real("fontSize"_L1, 10));
    field.table = ItemsTableFormat::read(map);
  } else if (type == "footer_text"_L1) {
    readStyle();
    field.isFooter = true;
    const QString text = read.text("customText"_L1, {});
    // An empty customText counts as missing, so a footer cannot be blanked this way.
    field.fixedValue = text.isEmpty() ? u"Merci de votre visite !"_s : text;
    // A footer is of the Value kind too, so its label and transform are read as for a value of the
    // sale.
    readValueKeys(field, read);
  } else {
    for (const ValueType& valueType : kValueTypes) {
      if (type != valueType.name) continue;
      // Runs only after a match, so an unknown type does not throw on a mistyped style key.
      readStyle();
      field.valueOf = valueType.valueOf;
      readValueKeys(field, read);
      break;
    }
  }
  return field;
}

}  // namespace zivora::printing
