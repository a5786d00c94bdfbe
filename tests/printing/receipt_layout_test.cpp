/*
 * Checks how template fields and receipt data become the list of styled lines that a receipt
 * prints. The tests go through layoutReceipt, which orders the fields by y and places the store's
 * QR block, through layoutField, which turns one field into its lines, and through storeQrLines,
 * which makes the QR block alone. Most expectations are whole ReceiptLine values, so a stray
 * alignment, size or style fails as well as a wrong text. The shared sample receipt is constant;
 * tests that need other data change a copy.
 */
#include "core/printing/receipt_layout.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/printing/items_table.h"
#include "core/printing/receipt_printer.h"
#include "core/printing/template_type_error.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::fieldMap;
using test::kSample;

// Members not named here keep their defaults, so comparing with such a line also checks that it is
// not underlined, a barcode or a QR code.
ReceiptLine line(const QString& text, const char* align = "left", bool bold = false,
                 int size = 0) {
  return ReceiptLine{.text = text, .align = align, .bold = bold, .size = size};
}

QList<ReceiptLine> linesOf(const QStringList& texts, const char* align = "left") {
  QList<ReceiptLine> lines;
  for (const QString& text : texts) lines.append(line(text, align));
  return lines;
}

// Drops the styles, for tests where only the wrapping or the order of the lines matters.
QStringList textsOf(const QList<ReceiptLine>& lines) {
  QStringList texts;
  for (const ReceiptLine& l : lines) texts.append(l.text);
  return texts;
}

// Follows the whole built-in template at 32 characters, so a change to its fields, labels or order
// shows up here. The QR message wraps within that width: "Commandez en ligne : scannez ce" takes
// 31 characters, and "code" would make it 36.
TEST(ReceiptLayoutTest, BuiltInTemplateWithSampleDataOnNarrowPaper) {
  const QString rule(32, u'=');
  QList<ReceiptLine> expected{
      line("Ma Boutique", "center", true, 2),
      line("12 Rue des Oliviers, Alger", "center"),
      line("0555 12 34 56", "center"),
      line(rule, "center"),
      line("Ticket : 22110001"),
      line("Date : 22/11/2026 14:30"),
      line("Caissier : Caissier"),
      line("Client : Karim S."),
      line(rule, "center"),
  };
  // The table's rows are padded with spaces to the full 32 characters, and an article's name
  // stands on a line above its figures. These lines are therefore left aligned, while the totals
  // below rely on right alignment instead.
  expected.append(linesOf({"Article  Qte      Prix     Total",
                           "T-shirt Premium Noir - M",
                           "           2   2500 DA   5000 DA",
                           "Casquette",
                           "           1   1200 DA   1200 DA",
                           "-Retour : Chaussettes",
                           "           1    300 DA   -300 DA"}));
  expected.append({
      line(rule, "center"),
      line("TOTAL : 5 900 DA", "right", true, 1),
      line("Remise : -100 DA", "right"),
      line("Points : -50 DA", "right"),
      line("Deduit de la dette : 300 DA", "right"),
      line("Retenu pour points : 100 DA", "right"),
      line("Paiement : Especes", "right"),
      line("Ref TPE : TPE 123456", "right"),
      line("Points gagnes : +15 pts", "right"),
      line(rule, "center"),
      ReceiptLine{.text = "AB12CD34", .align = "center", .isBarcode = true},
      line("Merci de votre visite !", "center"),
      line(""),
      line("Commandez en ligne : scannez ce", "center", true),
      line(u"code pour découvrir notre"_s, "center", true),
      line("boutique sur Zivora.", "center", true),
      ReceiptLine{.text = *kSample.storeQrUrl, .align = "center", .isQr = true},
  });

  EXPECT_EQ(layoutReceipt(ReceiptPrinter::defaultReceiptFields(), kSample, 32), expected);
}

// The cases stand on both sides of each step: 11 still gives size 0, 11.5 to 15 give size 1, and
// 16 and up give size 2. Only size 2 halves the line. At 18 on 48 characters, 24 remain:
// "Boulangerie du Port de" takes 22 and "Bejaia" moves down. At 16 on 32 characters, 16 remain,
// and each half of the name takes 14.
TEST(ReceiptLayoutTest, FontSizeChoosesCharacterSizeAndDoubleWidthHalvesTheLine) {
  ReceiptData data = kSample;
  data.storeName = "Boulangerie du Port de Bejaia";  // 29 characters
  const struct {
    const char* field;
    int charsPerLine;
    int size;
    QStringList texts;
  } cases[] = {
      {R"({"type": "store_name", "fontSize": 18})", 48, 2, {"Boulangerie du Port de", "Bejaia"}},
      {R"({"type": "store_name", "fontSize": 16})", 32, 2, {"Boulangerie du", "Port de Bejaia"}},
      {R"({"type": "store_name", "fontSize": 15})", 48, 1, {"Boulangerie du Port de Bejaia"}},
      {R"({"type": "store_name", "fontSize": 13})", 48, 1, {"Boulangerie du Port de Bejaia"}},
      {R"({"type": "store_name", "fontSize": 11.5})", 32, 1, {"Boulangerie du Port de Bejaia"}},
      {R"({"type": "store_name", "fontSize": 11})", 48, 0, {"Boulangerie du Port de Bejaia"}},
      {R"({"type": "store_name"})", 32, 0, {"Boulangerie du Port de Bejaia"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // The width passed in is the paper's, in normal characters; layoutField does the halving
    // itself, so a caller must not halve it first.
    const QList<ReceiptLine> lines = layoutField(fieldMap(c.field), data, c.charsPerLine);
    EXPECT_EQ(textsOf(lines), c.texts);
    for (const ReceiptLine& l : lines) EXPECT_EQ(l.size, c.size);
  }
}

// A length is cut to a whole number, then capped at the line: 10.7 prints 10 characters and 40
// prints 32. Zero, a negative length or no length fills the line. The cap is the halved line at
// large sizes, so 20 at font size 18 prints 16. A style that is not known draws "=", as the
// default does.
TEST(ReceiptLayoutTest, SeparatorLengthAndCharacter) {
  const struct {
    const char* field;
    ReceiptLine expected;
  } cases[] = {
      {R"({"type": "separator", "separatorLength": 40})", line(QString(32, u'='))},
      {R"({"type": "separator", "separatorLength": 20})", line(QString(20, u'='))},
      {R"({"type": "separator", "separatorLength": 32})", line(QString(32, u'='))},
      {R"({"type": "separator", "separatorLength": 10.7})", line(QString(10, u'='))},
      {R"({"type": "separator", "separatorLength": 0})", line(QString(32, u'='))},
      {R"({"type": "separator", "separatorLength": -5})", line(QString(32, u'='))},
      {R"({"type": "separator"})", line(QString(32, u'='))},
      {R"({"type": "separator", "separatorLength": 20, "separatorStyle": "dotted"})",
       line(QString(20, u'.'))},
      {R"({"type": "separator", "separatorLength": 20, "separatorStyle": "dashed"})",
       line(QString(20, u'-'))},
      {R"({"type": "separator", "separatorLength": 20, "separatorStyle": "wavy"})",
       line(QString(20, u'='))},
      {R"({"type": "separator", "separatorLength": 20, "fontSize": 18})",
       line(QString(16, u'='), "left", false, 2)},
      {R"({"type": "separator", "align": "center", "bold": true, "underline": true})",
       ReceiptLine{.text = QString(32, u'='), .align = "center", .bold = true, .underline = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(layoutField(fieldMap(c.field), kSample, 32), QList{c.expected});
  }
}

// The label and the value form one text before the transform applies, which is why "uppercase"
// turns "par " and "Caissier" into "PAR CAISSIER". "lowercase" leaves the text as it is. An empty
// customText counts as none and gives the default thanks.
TEST(ReceiptLayoutTest, ValueFieldsPrintLabelAndValue) {
  const struct {
    const char* field;
    const char* text;
  } cases[] = {
      {R"({"type": "store_name"})", "Ma Boutique"},
      {R"({"type": "store_address"})", "12 Rue des Oliviers, Alger"},
      {R"({"type": "store_phone", "customLabel": "Tel : "})", "Tel : 0555 12 34 56"},
      {R"({"type": "ticket_number"})", "22110001"},
      {R"({"type": "reference_text", "customLabel": "Ref "})", "Ref AB12CD34"},
      {R"({"type": "date"})", "22/11/2026 14:30"},
      {R"({"type": "cashier"})", "Caissier"},
      {R"({"type": "customer_name"})", "Karim S."},
      {R"({"type": "customer_phone"})", "0555 98 76 54"},
      {R"({"type": "total"})", "5 900 DA"},
      {R"({"type": "discount"})", "-100 DA"},
      {R"({"type": "points_discount"})", "-50 DA"},
      {R"({"type": "payment_method"})", "Especes"},
      {R"({"type": "tpe_reference"})", "TPE 123456"},
      {R"({"type": "points_earned"})", "+15 pts"},
      {R"({"type": "points_redeemed", "customLabel": "Points utilises : "})",
       "Points utilises : -10 pts"},
      {R"({"type": "footer_text"})", "Merci de votre visite !"},
      {R"({"type": "footer_text", "customText": ""})", "Merci de votre visite !"},
      {R"({"type": "footer_text", "customText": "A bientot"})", "A bientot"},
      {R"({"type": "ticket_number", "customLabel": "ticket : ", "transform": "capitalize"})",
       "Ticket : 22110001"},
      {R"({"type": "cashier", "customLabel": "par ", "transform": "uppercase"})", "PAR CAISSIER"},
      {R"({"type": "cashier", "customLabel": "par ", "transform": "none"})", "par Caissier"},
      {R"({"type": "cashier", "customLabel": "par ", "transform": "lowercase"})", "par Caissier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // The comparison is with a list of exactly one plain, left-aligned line, so an extra blank
    // line would fail too.
    EXPECT_EQ(layoutField(fieldMap(c.field), kSample, 32), QList{line(c.text)});
  }
}

// The line feed in the address splits it although both parts would fit on 32 characters. The
// field's italic and x leave no trace in the expected lines.
TEST(ReceiptLayoutTest, ValueFieldKeepsItsStyleOnEveryWrappedLine) {
  ReceiptData data = kSample;
  data.storeAddress = "Lot 12\nZone d'activite";
  const QJsonObject field = fieldMap(
      R"({"type": "store_address", "align": "right", "bold": true, "underline": true,
          "italic": true, "x": 90})");
  ReceiptLine first = line("Lot 12", "right", true);
  ReceiptLine second = line("Zone d'activite", "right", true);
  first.underline = second.underline = true;
  // The extra parentheses keep the macro from taking the comma inside the braces as the start of
  // another argument.
  EXPECT_EQ(layoutField(field, data, 32), (QList{first, second}));
}

// A label is not printed without its value, so no line reads "Remise : " alone. Points print only
// when above zero, hence the 0 and the -3. A missing, empty or unknown type gives no lines here,
// whereas ReceiptField::fromJson throws on a missing one.
TEST(ReceiptLayoutTest, FieldsWithNothingToPrint) {
  ReceiptData bare = kSample;
  bare.storeName.clear();
  bare.reference.clear();
  bare.cashier.reset();
  bare.discount.reset();
  bare.tpeReference.reset();
  bare.pointsEarned = 0;
  bare.pointsRedeemed = -3;
  const char* cases[] = {
      R"({"type": "store_name", "customLabel": "Magasin : "})",
      R"({"type": "reference_text"})",
      R"({"type": "barcode"})",
      R"({"type": "cashier", "customLabel": "Caissier : "})",
      R"({"type": "discount", "customLabel": "Remise : "})",
      R"({"type": "tpe_reference"})",
      R"({"type": "points_earned", "customLabel": "Points gagnes : "})",
      R"({"type": "points_redeemed"})",
      R"({"align": "center"})",
      R"({"type": ""})",
      R"({"type": "logo"})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_TRUE(layoutField(fieldMap(json), bare, 32).isEmpty());
  }
}

// Bold, underline and font size are given but must not reach the line, which carries the bare
// reference as its text.
TEST(ReceiptLayoutTest, BarcodeTakesOnlyTheAlignment) {
  EXPECT_EQ(layoutField(fieldMap(R"({"type": "barcode", "align": "right", "bold": true,
                                     "underline": true, "fontSize": 20})"),
                        kSample, 32),
            (QList{ReceiptLine{.text = "AB12CD34", .align = "right", .isBarcode = true}}));
}

// Columns are lined up with spaces across the full width, so the field's own alignment is ignored.
// Size 1 keeps the 48 characters and size 2 leaves 24.
TEST(ReceiptLayoutTest, ItemsTableIsLeftAlignedWithTheFieldsStyle) {
  const struct {
    const char* field;
    int tableWidth;
    int size;
  } cases[] = {
      {R"({"type": "items_table", "align": "center", "bold": true, "fontSize": 13})", 48, 1},
      {R"({"type": "items_table", "align": "right", "underline": true, "fontSize": 18})", 24, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const QJsonObject field = fieldMap(c.field);
    const QList<ReceiptLine> lines = layoutField(field, kSample, 48);
    // The expected rows come from itemsTable itself, so this checks the width handed to it and the
    // styling, not the contents of the rows.
    EXPECT_EQ(textsOf(lines), itemsTable(field, kSample, c.tableWidth));
    for (const ReceiptLine& l : lines) {
      EXPECT_EQ(l.align, "left");
      EXPECT_EQ(l.size, c.size);
      // Each case leaves out one of the two styles, and toBool gives false for an absent key, so
      // both the set and the unset style are checked.
      EXPECT_EQ(l.bold, field.value("bold").toBool());
      EXPECT_EQ(l.underline, field.value("underline").toBool());
    }
  }
}

// A field without y counts as 0 and comes first, ahead of 5.5. The two fields at 20 keep the order
// of the list, which needs a stable sort. The x of -100 has no say in the order.
TEST(ReceiptLayoutTest, FieldsPrintInAscendingYKeepingTheirOrderOnTies) {
  ReceiptData data = kSample;
  // Without a footer the QR block would end the receipt and add its lines to the compared texts.
  data.storeQrUrl.reset();
  const QList<QJsonObject> fields{
      fieldMap(R"({"type": "date", "y": 20})"),
      fieldMap(R"({"type": "store_name"})"),
      fieldMap(R"({"type": "ticket_number", "y": 20})"),
      fieldMap(R"({"type": "store_phone", "y": 5.5, "x": -100})"),
  };
  EXPECT_EQ(textsOf(layoutReceipt(fields, data, 32)),
            (QStringList{"Ma Boutique", "0555 12 34 56", "22/11/2026 14:30", "22110001"}));
}

// "First" means first by y, not in the list: "Un" at 10 stands second in the list yet gets the
// block, and "Deux" at 30 gets none. The block appears once. With no fields at all it is the whole
// receipt, and no built-in template steps in.
TEST(ReceiptLayoutTest, StoreQrBlockFollowsTheFirstFooterOrEndsTheReceipt) {
  ReceiptData data = kSample;
  data.storeQrMessage = "Scannez-moi";
  const ReceiptLine qr{.text = *data.storeQrUrl, .align = "center", .isQr = true};
  const QList<ReceiptLine> block{line(""), line("Scannez-moi", "center", true), qr};
  const struct {
    const char* name;
    QList<QJsonObject> fields;
    QList<ReceiptLine> expected;
  } cases[] = {
      {"no footer",
       {fieldMap(R"({"type": "date", "y": 1})")},
       QList{line("22/11/2026 14:30")} + block},
      {"two footers, the first by y",
       {fieldMap(R"({"type": "footer_text", "y": 30, "customText": "Deux"})"),
        fieldMap(R"({"type": "footer_text", "y": 10, "customText": "Un"})"),
        fieldMap(R"({"type": "date", "y": 20})")},
       QList{line("Un")} + block + QList{line("22/11/2026 14:30"), line("Deux")}},
      {"no field", {}, block},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layoutReceipt(c.fields, data, 32), c.expected);
  }
}

// The address decides whether there is a block; a message without one prints nothing, whether the
// address is absent or empty. A message is trimmed first, so one made of blanks falls back to the
// default. At 48 characters the default breaks after "pour", at 41, since "découvrir" would bring
// it to 51.
TEST(ReceiptLayoutTest, StoreQrLinesMessageAndAddress) {
  const QString url = "https://zivora.app/company/42/store";
  const ReceiptLine qr{.text = url, .align = "center", .isQr = true};
  const auto message = [](const char* text) { return line(text, "center", true); };
  const struct {
    const char* name;
    std::optional<QString> url;
    std::optional<QString> message;
    int charsPerLine;
    QList<ReceiptLine> expected;
  } cases[] = {
      {"own message, trimmed", url, "  Scannez-moi \n", 32,
       {line(""), message("Scannez-moi"), qr}},
      {"default message at 48", url, std::nullopt, 48,
       {line(""), message("Commandez en ligne : scannez ce code pour"),
        line(u"découvrir notre boutique sur Zivora."_s, "center", true), qr}},
      {"blank message", url, "   ", 48,
       {line(""), message("Commandez en ligne : scannez ce code pour"),
        line(u"découvrir notre boutique sur Zivora."_s, "center", true), qr}},
      {"no address", std::nullopt, "Scannez-moi", 32, {}},
      {"empty address", QString(), "Scannez-moi", 32, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that no address or message carries over from the case before.
    ReceiptData data = kSample;
    data.storeQrUrl = c.url;
    data.storeQrMessage = c.message;
    EXPECT_EQ(storeQrLines(data, c.charsPerLine), c.expected);
  }
}

// Each wrong type sits on a key that its field uses, and the error must come out of layoutReceipt
// instead of the field being skipped. Values are not converted: 1 is no boolean and "10" is no
// number. A type of 3 fails too, though an unknown name such as "logo" just prints nothing.
TEST(ReceiptLayoutTest, MistypedKeysFail) {
  const char* cases[] = {
      R"({"type": 3})",
      R"({"type": "date", "y": "10"})",
      R"({"type": "date", "bold": 1})",
      R"({"type": "date", "fontSize": "big"})",
      R"({"type": "separator", "separatorLength": "20"})",
      R"({"type": "separator", "separatorStyle": false})",
      R"({"type": "date", "customLabel": 1})",
      R"({"type": "footer_text", "customText": {}})",
      R"({"type": "items_table", "currencySuffix": "false"})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(layoutReceipt({fieldMap(json)}, kSample, 32), TemplateTypeError);
  }
}

// Values passed in replace the sample's own, and empty ones leave the sample texts that other
// tests here rely on.
TEST(ReceiptLayoutTest, SampleDataKeepsTheShopsOwnValues) {
  const ReceiptData own = ReceiptData::sample("Chez Lina", "Oran", "0770 00 00 00");
  EXPECT_EQ(own.storeName, "Chez Lina");
  EXPECT_EQ(own.storeAddress, "Oran");
  EXPECT_EQ(own.storePhone, "0770 00 00 00");
  EXPECT_EQ(kSample.storeAddress, "12 Rue des Oliviers, Alger");
  EXPECT_EQ(kSample.storePhone, "0555 12 34 56");
  EXPECT_EQ(kSample.storeQrMessage, defaultStoreQrMessage());
  // The pattern fixes only the shape of the address, with a ten-digit company number, and leaves
  // the host open. With value_or, a missing address becomes an empty text that fails to match.
  EXPECT_TRUE(QRegularExpression("^https://.+/company/\\d{10}/store$")
                  .match(kSample.storeQrUrl.value_or(QString()))
                  .hasMatch());
}

}  // namespace
}  // namespace zivora::printing
