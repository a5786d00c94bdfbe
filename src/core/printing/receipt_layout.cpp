#include "core/printing/receipt_layout.h"

#include <algorithm>
#include <vector>

#include "core/printing/field_map_reader.h"
#include "core/printing/grid_text.h"
#include "core/printing/items_table.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QLatin1StringView kFooterType = "footer_text"_L1;

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

QString pointsText(QChar sign, int points) {
  return points >= 1 ? sign + QString::number(points) + u" pts"_s : QString();
}

// The field types that print one value of the sale, with a label before it.
struct ValueType {
  QLatin1StringView name;
  QString (*valueOf)(const ReceiptData&);
};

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
    {"payment_method"_L1, [](const ReceiptData& d) { return d.paymentMethod; }},
    {"tpe_reference"_L1, [](const ReceiptData& d) { return orEmpty(d.tpeReference); }},
    {"points_earned"_L1, [](const ReceiptData& d) { return pointsText(u'+', d.pointsEarned); }},
    {"points_redeemed"_L1,
     [](const ReceiptData& d) { return pointsText(u'-', d.pointsRedeemed); }},
};

// The value a field type prints; empty for a type that prints no value.
QString valueOf(const QString& type, const FieldMapReader& read, const ReceiptData& data) {
  if (type == kFooterType) {
    const QString text = read.text("customText"_L1, {});
    return text.isEmpty() ? u"Merci de votre visite !"_s : text;
  }
  for (const ValueType& valueType : kValueTypes) {
    if (type == valueType.name) return valueType.valueOf(data);
  }
  return {};
}

int sizeForFontSize(double fontSize) {
  if (fontSize > 15) return 2;
  if (fontSize > 11) return 1;
  return 0;
}

QString transformed(const QString& text, const QString& transform) {
  if (transform == "uppercase"_L1) return text.toUpper();
  if (transform == "capitalize"_L1) return text.first(1).toUpper() + text.sliced(1);
  return text;
}

QString separatorText(const FieldMapReader& read, int usableWidth) {
  const QString separatorStyle = read.text("separatorStyle"_L1, u"solid"_s);
  const QChar mark = separatorStyle == "dashed"_L1   ? u'-'
                     : separatorStyle == "dotted"_L1 ? u'.'
                                                     : u'=';
  const int length = read.whole("separatorLength"_L1, 0);
  const int count = length > 0 && length <= usableWidth ? length : usableWidth;
  return QString(std::max(count, 0), mark);
}

void appendLines(QList<ReceiptLine>& out, const QStringList& texts, const ReceiptLine& style) {
  for (const QString& text : texts) {
    out.append(style);
    out.back().text = text;
  }
}

// Appends the lines of one field whose type has already been read.
void appendField(QList<ReceiptLine>& out, const QString& type, const QJsonObject& field,
                 const ReceiptData& data, int charsPerLine) {
  const FieldMapReader read(field);
  ReceiptLine style;
  style.align = read.text("align"_L1, u"left"_s);
  style.bold = read.flag("bold"_L1, false);
  style.underline = read.flag("underline"_L1, false);
  style.size = sizeForFontSize(read.real("fontSize"_L1, 10));
  // Double-width characters take two columns each.
  const int usableWidth = style.size == 2 ? charsPerLine / 2 : charsPerLine;

  if (type == "barcode"_L1) {
    if (!data.reference.isEmpty()) {
      out.append(ReceiptLine{.text = data.reference, .align = style.align, .isBarcode = true});
    }
  } else if (type == "separator"_L1) {
    style.text = separatorText(read, usableWidth);
    out.append(style);
  } else if (type == "items_table"_L1) {
    style.align = u"left"_s;
    appendLines(out, itemsTable(field, data, usableWidth), style);
  } else if (const QString value = valueOf(type, read, data); !value.isEmpty()) {
    const QString label = read.text("customLabel"_L1, {});
    const QString text = transformed(label + value, read.text("transform"_L1, u"none"_s));
    appendLines(out, wrap(text, usableWidth), style);
  }
}

}  // namespace

QString defaultStoreQrMessage() {
  return u"Commandez en ligne : scannez ce code pour découvrir notre boutique sur Zivora."_s;
}

QList<ReceiptLine> layoutField(const QJsonObject& field, const ReceiptData& data,
                               int charsPerLine) {
  QList<ReceiptLine> lines;
  appendField(lines, FieldMapReader(field).text("type"_L1, {}), field, data, charsPerLine);
  return lines;
}

QList<ReceiptLine> storeQrLines(const ReceiptData& data, int charsPerLine) {
  const QString url = orEmpty(data.storeQrUrl);
  if (url.isEmpty()) return {};
  const QString message = orEmpty(data.storeQrMessage).trimmed();

  QList<ReceiptLine> lines{ReceiptLine{}};
  appendLines(lines, wrap(message.isEmpty() ? defaultStoreQrMessage() : message, charsPerLine),
              ReceiptLine{.text = {}, .align = u"center"_s, .bold = true});
  lines.append(ReceiptLine{.text = url, .align = u"center"_s, .isQr = true});
  return lines;
}

QList<ReceiptLine> layoutReceipt(const QList<QJsonObject>& fields, const ReceiptData& data,
                                 int charsPerLine) {
  struct Placed {
    double y;
    QString type;
    const QJsonObject* field;
  };
  std::vector<Placed> placed;
  placed.reserve(fields.size());
  for (const QJsonObject& field : fields) {
    const FieldMapReader read(field);
    placed.push_back({read.real("y"_L1, 0), read.text("type"_L1, {}), &field});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.y < b.y; });

  QList<ReceiptLine> lines;
  lines.reserve(fields.size() + data.items.size() * 2 + 8);
  bool storeQrPlaced = false;
  for (const Placed& field : placed) {
    appendField(lines, field.type, *field.field, data, charsPerLine);
    if (!storeQrPlaced && field.type == kFooterType) {
      lines.append(storeQrLines(data, charsPerLine));
      storeQrPlaced = true;
    }
  }
  if (!storeQrPlaced) lines.append(storeQrLines(data, charsPerLine));
  return lines;
}

}  // namespace zivora::printing
