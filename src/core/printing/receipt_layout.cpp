/*
 * Turns template fields and receipt values into a flat list of styled lines. Each field goes
 * through appendField, which picks the layout by the field's kind and adds its lines to a shared
 * output list; the store QR block is added the same way. The public functions differ in what they
 * start from: stored maps are first read into PrintField or ReceiptTemplate, then take the same
 * path.
 */
#include "core/printing/receipt_layout.h"

#include <algorithm>

#include "core/printing/grid_text.h"
#include "core/printing/items_table.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Capitalize raises the first character only and leaves the rest as it is. It needs a non-empty
// text, since first(1) and sliced(1) require one character; the caller returns early on an empty
// value.
QString transformed(const QString& text, PrintField::Transform transform) {
  switch (transform) {
    case PrintField::Transform::Uppercase: return text.toUpper();
    case PrintField::Transform::Capitalize: return text.first(1).toUpper() + text.sliced(1);
    case PrintField::Transform::None: break;
  }
  return text;
}

// The style is copied whole and its text then replaced, so any text in the style is ignored.
void appendLine(QList<ReceiptLine>& out, QString text, const ReceiptLine& style) {
  out.append(style);
  out.back().text = std::move(text);
}

void appendWrapped(QList<ReceiptLine>& out, const QString& text, int width,
                   const ReceiptLine& style) {
  forEachWrappedLine(text, width, [&](QString line) { appendLine(out, std::move(line), style); });
}

void appendField(QList<ReceiptLine>& out, const PrintField& field, const ReceiptData& data,
                 int charsPerLine) {
  // Double-width characters halve the room: on a grid of 48, a field of size 2 has 24 columns.
  const int usableWidth = charactersOnLine(field.style.size, charsPerLine);
  switch (field.kind) {
    case PrintField::Kind::Nothing: return;
    case PrintField::Kind::Barcode:
      // Only the alignment is taken from the field's style; bold, underline and size keep their
      // defaults.
      if (!data.reference.isEmpty()) {
        out.append(
            ReceiptLine{.text = data.reference, .align = field.style.align, .isBarcode = true});
      }
      return;
    case PrintField::Kind::Separator: {
      const int length = field.separatorLength;
      // A length that is zero, negative or too long becomes the full width: with 24 columns, 20
      // stays 20 and 40 becomes 24.
      const int count = length > 0 && length <= usableWidth ? length : usableWidth;
      appendLine(out, QString(std::max(count, 0), field.separatorMark), field.style);
      return;
    }
    case PrintField::Kind::ItemsTable:
      for (QString& row : itemsTable(field.table, data, usableWidth)) {
        appendLine(out, std::move(row), field.style);
      }
      return;
    case PrintField::Kind::Value: {
      // A value function takes precedence over the fixed text. The emptiness test comes before the
      // label is added, so a label is never printed alone.
      const QString value = field.valueOf ? field.valueOf(data) : field.fixedValue;
      if (value.isEmpty()) return;
      // The transform covers label and value together: with Capitalize, "tel: " and "abc" give
      // "Tel: abc".
      appendWrapped(out, transformed(field.label + value, field.transform), usableWidth,
                    field.style);
      return;
    }
  }
}

void appendStoreQrLines(QList<ReceiptLine>& out, const ReceiptData& data, int charsPerLine) {
  const QString url = data.storeQrUrl.value_or(QString());
  if (url.isEmpty()) return;
  const QString message = data.storeQrMessage.value_or(QString()).trimmed();

  out.append(ReceiptLine{});
  // A message of spaces only was trimmed to nothing and also gets the default. The style keeps
  // size 0, so the full grid width is available for wrapping.
  appendWrapped(out, message.isEmpty() ? defaultStoreQrMessage() : message, charsPerLine,
                ReceiptLine{.text = {}, .align = u"center"_s, .bold = true});
  out.append(ReceiptLine{.text = url, .align = u"center"_s, .isQr = true});
}

}  // namespace

QString defaultStoreQrMessage() {
  return u"Commandez en ligne : scannez ce code pour découvrir notre boutique sur Zivora."_s;
}

QList<ReceiptLine> layoutField(const PrintField& field, const ReceiptData& data, int charsPerLine) {
  QList<ReceiptLine> lines;
  appendField(lines, field, data, charsPerLine);
  return lines;
}

QList<ReceiptLine> layoutField(const QJsonObject& field, const ReceiptData& data,
                               int charsPerLine) {
  return layoutField(PrintField::read(field), data, charsPerLine);
}

QList<ReceiptLine> storeQrLines(const ReceiptData& data, int charsPerLine) {
  QList<ReceiptLine> lines;
  appendStoreQrLines(lines, data, charsPerLine);
  return lines;
}

QList<ReceiptLine> layoutReceipt(const ReceiptTemplate& receiptTemplate, const ReceiptData& data,
                                 int charsPerLine) {
  const QList<PrintField>& fields = receiptTemplate.fields();
  QList<ReceiptLine> lines;
  // Room for two lines per item and a few extra; only an estimate, as the list grows when wrapping
  // needs more.
  lines.reserve(fields.size() + data.items.size() * 2 + 8);
  bool storeQrPlaced = false;
  for (const PrintField& field : fields) {
    appendField(lines, field, data, charsPerLine);
    // The footer's position counts even when that field printed nothing, and later footers do not
    // repeat the block.
    if (!storeQrPlaced && field.isFooter) {
      appendStoreQrLines(lines, data, charsPerLine);
      storeQrPlaced = true;
    }
  }
  if (!storeQrPlaced) appendStoreQrLines(lines, data, charsPerLine);
  return lines;
}

QList<ReceiptLine> layoutReceipt(const QList<QJsonObject>& fields, const ReceiptData& data,
                                 int charsPerLine) {
  return layoutReceipt(ReceiptTemplate(fields), data, charsPerLine);
}

}  // namespace zivora::printing
