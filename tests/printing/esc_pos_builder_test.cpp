/*
 * Pins the exact ESC/POS bytes that buildReceipt() produces from a line width, receipt data and a
 * list of template fields. Expected output is written as spaced hex, and stream() wraps it in the
 * initialise command and the trailer, so most cases spell out only their own lines. The sample
 * data has its store QR code removed unless a test is about that block, because it is printed even
 * when the template has no fields.
 */
#include "core/printing/esc_pos_builder.h"

#include <gtest/gtest.h>

#include "core/printing/receipt_printer.h"
#include "core/printing/template_type_error.h"
#include "core/printing/thermal_ticket.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::fieldMap;
using test::hex;

constexpr auto kInitialise = "1B 40";
// Size, bold and underline are reset, then three lines are fed and the paper is cut: 15 bytes in
// all, the number the built-in template test takes from the end.
constexpr auto kTrailer = "1D 21 00 1B 45 00 1B 2D 00 1B 64 03 1D 56 00";

ReceiptData sampleWithoutStoreQr() {
  ReceiptData data = ReceiptData::sample({}, {}, {});
  data.storeQrUrl.reset();
  return data;
}

std::string stream(const std::string& lines) {
  // With no lines the extra space is left out, since the comparison with hex() is exact text.
  return std::string(kInitialise) + " " + lines + (lines.empty() ? "" : " ") + kTrailer;
}

// A text line opens with alignment, bold, underline and size commands, and even the empty line
// inside "A\n\nB" repeats them. Font size 13 gives size byte 01, double height, and 18 gives 11,
// double height and width. The unknown alignment "centre" falls back to left.
TEST(EscPosBuilderTest, EncodesEachKindOfLine) {
  ReceiptData data = sampleWithoutStoreQr();
  data.customerName = u"Zoé"_s + QChar(0x1B) + u"p"_s + QChar(0) + QChar(0x19) + u"ú"_s;
  const struct {
    const char* field;
    std::string lines;
  } cases[] = {
      {R"({"type": "footer_text", "customText": "Merci", "align": "center", "bold": true})",
       "1B 61 01 1B 45 01 1B 2D 00 1D 21 00 4D 65 72 63 69 0A"},
      {R"({"type": "barcode", "align": "center"})",
       "1B 61 01 1D 68 3C 1D 48 02 1D 6B 49 0A 7B 42 41 42 31 32 43 44 33 34 0A"},
      {R"({"type": "footer_text", "customText": "A\n\nB", "align": "left", "underline": true})",
       "1B 61 00 1B 45 00 1B 2D 01 1D 21 00 41 0A "
       "1B 61 00 1B 45 00 1B 2D 01 1D 21 00 0A "
       "1B 61 00 1B 45 00 1B 2D 01 1D 21 00 42 0A"},
      {R"({"type": "payment_method", "align": "right", "fontSize": 13})",
       "1B 61 02 1B 45 00 1B 2D 00 1D 21 01 45 73 70 65 63 65 73 0A"},
      {R"({"type": "ticket_number", "align": "centre", "fontSize": 18})",
       "1B 61 00 1B 45 00 1B 2D 00 1D 21 11 32 32 31 31 30 30 30 31 0A"},
      // Text from the sale is folded and can never send a command (here a drawer kick).
      {R"({"type": "customer_name"})",
       "1B 61 00 1B 45 00 1B 2D 00 1D 21 00 5A 6F 65 3F 70 3F 3F 75 0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(hex(EscPosBuilder::buildReceipt(32, data, {fieldMap(c.field)})), stream(c.lines));
  }
}

// The byte after 1D 6B 49 is the data length, the "{B" code set prefix included, so it stops at
// 255. 300 digits are cut to 253, and 253 + 2 = FF. 300 braces are doubled first, and cutting at
// 253 would split a pair, so 252 remain and the length is FE.
TEST(EscPosBuilderTest, BarcodeDataIsFoldedMaskedAndCounted) {
  const struct {
    const char* name;
    QString reference;
    std::string command;
  } cases[] = {
      {"folded", u"Réf-1"_s, "1D 6B 49 07 7B 42 52 65 66 2D 31 0A"},
      {"too long for the length byte", QString(300, u'7'),
       "1D 6B 49 FF 7B 42 " + hex(QByteArray(253, '7')) + " 0A"},
      // Control bytes never reach the printer, and "{" would switch the code set.
      {"masked", u"A{B"_s + QChar(0x01) + QChar(0x1D) + u"V"_s,
       "1D 6B 49 09 7B 42 41 7B 7B 42 3F 3F 56 0A"},
      {"a doubled brace is never cut in half", QString(300, u'{'),
       "1D 6B 49 FE 7B 42 " + hex(QByteArray(252, '{')) + " 0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiptData data = sampleWithoutStoreQr();
    data.reference = c.reference;
    EXPECT_EQ(hex(EscPosBuilder::buildReceipt(48, data, {fieldMap(R"({"type": "barcode"})")})),
              stream("1B 61 00 1D 68 3C 1D 48 02 " + c.command));
  }
}

TEST(EscPosBuilderTest, StoreQrCodeModuleSizeFollowsThePaper) {
  ReceiptData data = sampleWithoutStoreQr();
  data.storeQrUrl = "https://zivora.app/company/42/store";
  data.storeQrMessage = "Scannez";
  const std::string emptyLine = "1B 61 00 1B 45 00 1B 2D 00 1D 21 00 0A";
  const std::string message = "1B 61 01 1B 45 01 1B 2D 00 1D 21 00 53 63 61 6E 6E 65 7A 0A";
  const struct {
    int charsPerLine;
    int moduleSize;
  } cases[] = {{32, 5}, {48, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charsPerLine);
    // Built with the same helper the ticket code offers, so this checks the module size chosen and
    // the block's position, not the QR encoding itself.
    const std::string qr = hex(ThermalTicket::qrCode(*data.storeQrUrl, c.moduleSize));
    EXPECT_EQ(hex(EscPosBuilder::buildReceipt(c.charsPerLine, data, {})),
              stream(emptyLine + " " + message + " 1B 61 01 " + qr + " 0A"));
  }
}

TEST(EscPosBuilderTest, EmptyTemplateWithoutStoreQrIsInitialiseAndTrailer) {
  EXPECT_EQ(hex(EscPosBuilder::buildReceipt(32, sampleWithoutStoreQr(), {})), stream(""));
}

TEST(EscPosBuilderTest, ItemNamesCannotBreakTheLine) {
  ReceiptData data = sampleWithoutStoreQr();
  data.items = {{u"Thé\nmenthe"_s, 1, 100, 100}};
  const QByteArray bytes = EscPosBuilder::buildReceipt(
      48, data, {fieldMap(R"({"type": "items_table", "showQty": false, "showPrice": false})")});
  EXPECT_TRUE(bytes.contains("The?menthe"));
  // Neither the initialise command nor the trailer holds a 0A byte, so both line feeds come from
  // the table; one let through from the name would make three.
  EXPECT_EQ(bytes.count('\n'), 2);
}

TEST(EscPosBuilderTest, BuiltInTemplateEndsWithFeedAndCut) {
  const QByteArray bytes = EscPosBuilder::buildReceipt(
      48, ReceiptData::sample({}, {}, {}), ReceiptPrinter::defaultReceiptFields());
  EXPECT_EQ(hex(bytes.first(2)), kInitialise);
  EXPECT_EQ(hex(bytes.last(15)), kTrailer);
}

// The text "true" is not converted to a boolean: a wrongly typed property throws, so no bytes are
// returned for a half-understood template.
TEST(EscPosBuilderTest, MistypedTemplateFails) {
  EXPECT_THROW(EscPosBuilder::buildReceipt(32, sampleWithoutStoreQr(),
                                           {fieldMap(R"({"type": "date", "bold": "true"})")}),
               TemplateTypeError);
}

}  // namespace
}  // namespace zivora::printing
