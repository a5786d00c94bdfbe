/*
 * Checks that a template read once into a ReceiptTemplate prints the same as the raw field maps it
 * came from, and that reading it is where bad values are caught. The first test compares layout
 * and bytes for several sales; the other two construct templates from single fields and look only
 * at whether the constructor throws.
 */
#include "core/printing/receipt_template.h"

#include <gtest/gtest.h>

#include "core/printing/esc_pos_builder.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_printer.h"
#include "core/printing/template_type_error.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::fieldMap;
using test::hex;

TEST(ReceiptTemplateTest, OneReadTemplatePrintsEachSaleLikeItsStoredMaps) {
  const QList<QJsonObject> maps = ReceiptPrinter::defaultReceiptFields();
  const ReceiptTemplate receiptTemplate(maps);

  const ReceiptData first = ReceiptData::sample({}, {}, {});
  // This sale drops the optional discount, customer and store link; the third has no items and an
  // empty reference.
  ReceiptData second = first;
  second.storeName = u"Épicerie du Centre"_s;
  second.items = {{u"Café moulu 250 g"_s, 4, 450, 1800}};
  second.discount.reset();
  second.customerName.reset();
  second.storeQrUrl.reset();
  ReceiptData third = first;
  third.items.clear();
  third.reference.clear();

  // The first sale comes round again at the end, so anything the template kept from the sales in
  // between would show up as a difference.
  const ReceiptData* const sales[] = {&first, &second, &third, &first};
  for (const ReceiptData* sale : sales) {
    SCOPED_TRACE(sale->storeName.toStdString());
    for (const int charsPerLine : {32, 48}) {
      EXPECT_EQ(layoutReceipt(receiptTemplate, *sale, charsPerLine),
                layoutReceipt(maps, *sale, charsPerLine));
      EXPECT_EQ(hex(EscPosBuilder::buildReceipt(charsPerLine, *sale, receiptTemplate)),
                hex(EscPosBuilder::buildReceipt(charsPerLine, *sale, maps)));
    }
  }
}

TEST(ReceiptTemplateTest, KeysThatTheTypeDoesNotPrintMayHoldAnything) {
  // Whether a key is checked depends on the field's type: a numeric "customLabel" passes on a
  // separator here but is refused on a discount in the next test. The last case has no type at all
  // and is accepted.
  const char* cases[] = {
      R"({"type": "separator", "customLabel": 5, "transform": [], "colLabelQty": 4})",
      R"({"type": "barcode", "customText": 1, "separatorLength": "20", "showQty": "no"})",
      R"({"type": "barcode", "bold": "yes", "underline": "no", "fontSize": "big"})",
      R"({"type": "items_table", "align": 3})",
      R"({"type": "logo", "bold": "yes", "align": false, "fontSize": "big"})",
      R"({"type": "date", "separatorStyle": false, "currencySuffix": "false", "italic": 1})",
      R"({"type": "items_table", "customLabel": {}, "separatorLength": true, "x": "3"})",
      R"({"type": "logo", "customLabel": 1, "columnOrder": 2})",
      R"({"customLabel": 1, "separatorStyle": 2})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_NO_THROW(ReceiptTemplate({fieldMap(json)}));
  }
}

TEST(ReceiptTemplateTest, MistypedKeyFailsWhenReadWhateverTheSale) {
  // Checked once for the template rather than per sale: a sale without a discount would
  // otherwise hide the damaged label until one with a discount fails at the till.
  const char* cases[] = {
      R"({"type": "discount", "customLabel": 5})",
      R"({"type": "points_redeemed", "transform": true})",
      R"({"type": "items_table", "colAlignTotal": 1})",
      R"({"type": "store_name", "y": "1"})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    // The constructor itself must throw; no sale is involved.
    EXPECT_THROW(ReceiptTemplate({fieldMap(json)}), TemplateTypeError);
  }
}

}  // namespace
}  // namespace zivora::printing
