#include "core/printing/items_table.h"

#include <gtest/gtest.h>

#include "core/printing/template_type_error.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using test::fieldMap;
using test::kSample;

TEST(ItemsTableTest, DefaultTableOnBothPaperWidths) {
  const struct {
    int width;
    QStringList lines;
  } cases[] = {
      // Article 7, quantity 4, price 9, total 9: every name but none fits, so each gets a line.
      {32,
       {"Article  Qte      Prix     Total",
        "T-shirt Premium Noir - M",
        "           2   2500 DA   5000 DA",
        "Casquette",
        "           1   1200 DA   1200 DA",
        "-Retour : Chaussettes",
        "           1    300 DA   -300 DA"}},
      // Article 21, quantity 4, price 10, total 10.
      {48,
       {"Article                Qte       Prix      Total",
        "T-shirt Premium Noir - M",
        "                         2    2500 DA    5000 DA",
        "Casquette                1    1200 DA    1200 DA",
        "-Retour : Chaussettes    1     300 DA    -300 DA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(itemsTable(QJsonObject(), kSample, c.width), c.lines);
  }
}

TEST(ItemsTableTest, ColumnsFollowTheFieldsChoices) {
  const struct {
    const char* field;
    int width;
    QStringList lines;
  } cases[] = {
      // Without the suffix the amounts take 7 characters and the article 11.
      {R"({"currencySuffix": false})", 32,
       {"Article      Qte    Prix   Total",
        "Casquette      1    1200    1200"}},
      // Named columns only, article put first.
      {R"({"columnOrder": "total,qty"})", 32,
       {"Article               Total  Qte",
        "Casquette           1200 DA    1"}},
      // Entries are not trimmed: " qty" names no column.
      {R"({"columnOrder": " qty,price"})", 32,
       {"Article                     Prix",
        "Casquette                1200 DA"}},
      // A named article column keeps its place.
      {R"({"columnOrder": "price,article,total"})", 32,
       {"     Prix Article          Total",
        "  1200 DA Casquette      1200 DA"}},
      // Hidden columns are dropped even when named.
      {R"({"showQty": false, "showPrice": false})", 32,
       {"Article                    Total",
        "Casquette                1200 DA"}},
      {R"({"colLabelArticle": "Produit", "colLabelQty": "Nb", "colAlignQty": "left",
           "colAlignArticle": "right", "colAlignTotal": "center", "showPrice": false})", 32,
       {"          Produit Nb     Total  ",
        "        Casquette 1     1200 DA "}},
  };
  ReceiptData oneItem = kSample;
  oneItem.items = {kSample.items[1]};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(itemsTable(fieldMap(c.field), oneItem, c.width), c.lines);
  }
}

TEST(ItemsTableTest, ArticleCellNeverNarrowerThanSixUnlessTheLineIs) {
  ReceiptData oneItem = kSample;
  oneItem.items = {kSample.items[1]};
  // At 16 characters (a double-width table on narrow paper) the row overflows the line.
  EXPECT_EQ(itemsTable(QJsonObject(), oneItem, 16),
            (QStringList{"Artic.  Qte      Prix     Total", "Casquette",
                         "          1   1200 DA   1200 DA"}));
  // Narrower than 6, the article cell takes the whole line width.
  EXPECT_EQ(itemsTable(QJsonObject(), oneItem, 4).first(), "Art.  Qte      Prix     Total");
}

TEST(ItemsTableTest, MistypedKeyFails) {
  EXPECT_THROW(itemsTable(fieldMap(R"({"showQty": "no"})"), kSample, 32), TemplateTypeError);
  EXPECT_THROW(itemsTable(fieldMap(R"({"colLabelQty": 4})"), kSample, 32), TemplateTypeError);
}

}  // namespace
}  // namespace zivora::printing
