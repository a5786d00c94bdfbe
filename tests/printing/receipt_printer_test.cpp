#include "core/printing/receipt_printer.h"

#include <QSet>
#include <gtest/gtest.h>

#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using test::fieldMap;

TEST(ReceiptPrinterTest, BuiltInFieldsCarryOnlyTheirLayoutKeys) {
  const QList<QJsonObject> fields = ReceiptPrinter::defaultReceiptFields();
  ASSERT_EQ(fields.size(), 20);
  EXPECT_EQ(fields.first(),
            fieldMap(R"({"type": "store_name", "y": 10, "x": 0, "fontSize": 18.0,
                         "align": "center", "bold": true, "customText": "",
                         "separatorLength": 0})"));
  EXPECT_EQ(fields[11],
            fieldMap(R"({"type": "total", "y": 120, "x": 0, "fontSize": 13.0, "align": "right",
                         "bold": true, "customText": "", "separatorLength": 0,
                         "customLabel": "TOTAL : "})"));

  const QSet<QString> layoutKeys{"type", "y", "x", "fontSize", "align",
                                 "bold", "customText", "separatorLength"};
  for (const QJsonObject& field : fields) {
    SCOPED_TRACE(field.value("type").toString().toStdString());
    const QStringList names = field.keys();
    QSet<QString> keys(names.begin(), names.end());
    keys.remove("customLabel");
    EXPECT_EQ(keys, layoutKeys);
  }
}

}  // namespace
}  // namespace zivora::printing
