#include "core/printing/items_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/printing/template_type_error.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::fieldMap;
using test::kSample;

TEST(ItemsTableTest, DefaultTableOnEveryLineWidth) {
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
      // A double-width table on 80 mm paper: the figures fill the line, the names stand above.
      {24,
       {" Qte      Prix     Total",
        "T-shirt Premium Noir - M",
        "   2   2500 DA   5000 DA",
        "Casquette",
        "   1   1200 DA   1200 DA",
        "-Retour : Chaussettes",
        "   1    300 DA   -300 DA"}},
      // On narrow paper the total goes under the others, on every row alike.
      {16,
       {" Qte      Prix", "    Total",
        "T-shirt Premium", "Noir - M", "   2   2500 DA", "  5000 DA",
        "Casquette", "   1   1200 DA", "  1200 DA",
        "-Retour :", "Chaussettes", "   1    300 DA", "  -300 DA"}},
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

TEST(ItemsTableTest, FiguresAreNeverCut) {
  ReceiptData large = kSample;
  large.items = {{u"Casquette"_s, 10000, 1200, 12000000},
                 {u"Montre"_s, 1, 123456789, 123456789},
                 {u"Retour"_s, -250000, 99999.6, -24999900000.0}};
  const QStringList figures{"10000",   "1200 DA",     "12000000 DA",     "123456789 DA",
                            "250000",  "100000 DA",   "-24999900000 DA"};
  // Every paper width at every character size: 32 and 48 characters, halved at size 2.
  for (const int width : {32, 48, 16, 24}) {
    SCOPED_TRACE(width);
    const QStringList lines = itemsTable(QJsonObject(), large, width);
    for (const QString& line : lines) EXPECT_LE(line.size(), width) << line.toStdString();
    for (const QString& figure : figures) {
      const bool whole = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.split(u' ', Qt::SkipEmptyParts).join(u' ').contains(figure);
      });
      EXPECT_TRUE(whole) << figure.toStdString();
    }
  }
  // The figures take their room and the article cell gives way.
  ReceiptData one = large;
  one.items = {large.items[0]};
  EXPECT_EQ(itemsTable(QJsonObject(), one, 32),
            (QStringList{"Art.   Qte      Prix       Total", "Casquette",
                         "     10000   1200 DA 12000000 DA"}));
}

TEST(ItemsTableTest, MistypedKeyFails) {
  EXPECT_THROW(itemsTable(fieldMap(R"({"showQty": "no"})"), kSample, 32), TemplateTypeError);
  EXPECT_THROW(itemsTable(fieldMap(R"({"colLabelQty": 4})"), kSample, 32), TemplateTypeError);
}

}  // namespace
}  // namespace zivora::printing
