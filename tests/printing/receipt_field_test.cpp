/*
 * Checks how a receipt field is read from a JSON map, written back and built directly. Each test
 * starts from a field map or the constructor, then compares members or the exact JSON text. The
 * round trip ties both directions together: what toJson writes, fromJson must read back unchanged,
 * generated id included.
 */
#include "core/printing/receipt_field.h"

#include <QJsonDocument>
#include <QUuid>
#include <gtest/gtest.h>

#include "core/printing/template_type_error.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using test::fieldMap;

// Text that does not parse gives a null QUuid, so a malformed id fails here as well as one of
// another version.
bool isVersion4Uuid(const QString& text) {
  const QUuid uuid(text);
  return !uuid.isNull() && uuid.version() == QUuid::Random;
}

TEST(ReceiptFieldTest, FromJsonOfTypeOnlyTakesEveryDefaultAndToJsonWritesAllKeysInOrder) {
  ReceiptField field = ReceiptField::fromJson(fieldMap(R"({"type": "separator"})"));
  EXPECT_TRUE(isVersion4Uuid(field.id));

  // The generated id is random, so a fixed one takes its place before the whole text is compared.
  field.id = "f1";
  EXPECT_EQ(field.toJson().toJson(),
            R"({"id":"f1","type":"separator","x":0.0,"y":0.0,"fontSize":10.0,"bold":false,)"
            R"("italic":false,"underline":false,"transform":"none","align":"left","customText":"",)"
            R"("separatorStyle":"solid","separatorThickness":1.0,"separatorLength":40,)"
            R"("customLabel":"","showQty":true,"showPrice":true,"showTotal":true,)"
            R"("currencySuffix":true,"colLabelArticle":"Article","colLabelQty":"Qte",)"
            R"("colLabelPrice":"Prix","colLabelTotal":"Total",)"
            R"("columnOrder":"article,qty,price,total","colAlignArticle":"left",)"
            R"("colAlignQty":"right","colAlignPrice":"right","colAlignTotal":"right"})");
}

// An explicit null counts as an absent key, even for the id, which is then generated.
TEST(ReceiptFieldTest, NullValuesTakeTheDefaults) {
  const ReceiptField field = ReceiptField::fromJson(
      fieldMap(R"({"type": "date", "id": null, "bold": null, "fontSize": null, "align": null})"));
  EXPECT_TRUE(isVersion4Uuid(field.id));
  EXPECT_FALSE(field.bold);
  EXPECT_EQ(field.fontSize, 10.0);
  EXPECT_EQ(field.align, "left");
}

TEST(ReceiptFieldTest, SavingAgainKeepsTheGeneratedIdAndEveryValue) {
  const ReceiptField first = ReceiptField::fromJson(fieldMap(
      R"({"type": "items_table", "y": 100, "fontSize": 12, "bold": true, "showPrice": false,
          "columnOrder": "total,article", "customLabel": "Achats", "x": 3.5})"));
  // Going through parsed text, as a stored template does, loses the key order, since QJsonObject
  // sorts its keys; toJson has to restore it.
  const QJsonObject stored = QJsonDocument::fromJson(first.toJson().toJson()).object();
  const ReceiptField second = ReceiptField::fromJson(stored);

  EXPECT_EQ(second.id, first.id);
  EXPECT_EQ(second.toJson(), first.toJson());
  // A whole font size is read as a real and written back as one.
  EXPECT_TRUE(first.toJson().toJson().contains(R"("fontSize":12.0)"));
}

TEST(ReceiptFieldTest, SeparatorLengthIsTruncatedToAWholeNumber) {
  // Truncation goes toward zero, so -3.7 gives -3, and values beyond int stop at its limits. The
  // lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  const struct {
    const char* json;
    int length;
  } cases[] = {
      {R"({"type": "separator", "separatorLength": 20})", 20},
      {R"({"type": "separator", "separatorLength": 20.9})", 20},
      {R"({"type": "separator", "separatorLength": -3.7})", -3},
      {R"({"type": "separator", "separatorLength": 1e12})", 2147483647},
      {R"({"type": "separator", "separatorLength": -1e12})", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ReceiptField::fromJson(fieldMap(c.json)).separatorLength, c.length);
  }
}

// Only type has no default, so it fails when missing or null. Other keys fail on a wrong JSON
// type, with no conversion: "12" is not read as 12.
TEST(ReceiptFieldTest, FromJsonRejectsAMissingTypeAndMistypedValues) {
  const char* cases[] = {
      R"({})",
      R"({"type": null})",
      R"({"type": 3})",
      R"({"type": "date", "id": 7})",
      R"({"type": "date", "bold": "yes"})",
      R"({"type": "date", "fontSize": "12"})",
      R"({"type": "date", "separatorLength": true})",
      R"({"type": "date", "customLabel": 5})",
      R"({"type": "items_table", "columnOrder": ["qty"]})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    EXPECT_THROW(ReceiptField::fromJson(fieldMap(json)), TemplateTypeError);
  }
}

// A field built directly starts at font size 12, while one read from JSON without a size gets 10.
TEST(ReceiptFieldTest, ConstructorGivesDesignerDefaults) {
  const ReceiptField placed("footer_text", "center", "Merci", 0);
  const ReceiptField another("footer_text", "center", "Merci", 0);
  EXPECT_TRUE(isVersion4Uuid(placed.id));
  EXPECT_NE(placed.id, another.id);
  EXPECT_EQ(placed.fontSize, 12.0);
  EXPECT_EQ(ReceiptField("separator", "left", "", 32, QString("kept")).id, "kept");
}

// Names are compared without trimming, so " qty" is unknown and dropped like "remise". An empty
// order gives all four columns.
TEST(ReceiptFieldTest, OrderedColumnsFollowFirstOccurrencesOfKnownNames) {
  const struct {
    const char* columnOrder;
    QStringList columns;
  } cases[] = {
      {"article,qty,price,total", {"article", "qty", "price", "total"}},
      {"", {"article", "qty", "price", "total"}},
      {"total,article", {"total", "article"}},
      {"qty,qty,price", {"qty", "price"}},
      {" qty,price,remise", {"price"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columnOrder);
    ReceiptField field("items_table", "left", "", 0);
    field.columnOrder = c.columnOrder;
    EXPECT_EQ(field.orderedColumns(), c.columns);
  }
}

}  // namespace
}  // namespace zivora::printing
