// How a name is laid in the lines of a card: broken where its lines come out even when it is whole in them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include "widgets/card_painting.h"

namespace zivora::test {
namespace {

// A name whole in two lines is broken where its lines come out most even: its last line does not keep one short word
// alone while a better break exists.
TEST(FittedLinesTest, ANameOnTwoLinesIsBrokenWhereItsLinesComeOutEven) {
  QFont font = QApplication::font();
  font.setPixelSize(14);
  const QFontMetrics metrics(font);
  const struct {
    const char* name;
    const char* widest;  // the place is as wide as this
    QStringList lines;
  } cases[] = {{"Jus d'orange pressé 1L", "Jus d'orange pressé", {"Jus d'orange", "pressé 1L"}},
               {"Croissant au beurre", "Croissant au", {"Croissant", "au beurre"}},
               {"Eau minérale 1,5 L", "Eau minérale 1,5 L", {"Eau minérale 1,5 L"}},
               {"Thé", "Thé à la menthe", {"Thé"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int width = metrics.horizontalAdvance(QString::fromUtf8(c.widest)) + 1;
    const QStringList lines = fittedLines(QString::fromUtf8(c.name), font, width, 2);
    EXPECT_EQ(lines, c.lines);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width);
  }
}

}  // namespace
}  // namespace zivora::test
