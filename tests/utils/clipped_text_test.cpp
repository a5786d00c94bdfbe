// Outside text cut for a log line or a label.
#include "core/utils/clipped_text.h"

#include <gtest/gtest.h>

namespace zivora {
namespace {

// The ellipsis comes on top of the limit: "abcdef" cut at 5 keeps five letters and has six units
// in all. With the smiley, a cut at 5 would split its pair, so only four letters stay.
TEST(ClippedTextTest, KeepsShortTextAndCutsLongTextWithAnEllipsis) {
  const QString smile = QString::fromUtf8("😀");  // two UTF-16 units
  const struct {
    const char* name;
    QString text;
    qsizetype maxLength;
    QString clipped;
  } cases[] = {
      {"short", QStringLiteral("abc"), 5, QStringLiteral("abc")},
      {"exactly the length", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
      {"longer", QStringLiteral("abcdef"), 5, QStringLiteral("abcde…")},
      {"a character of two units is never cut", QStringLiteral("abcd") + smile, 5, QStringLiteral("abcd…")},
      {"empty", QString(), 5, QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(clippedText(c.text, c.maxLength), c.clipped) << c.name;
  // Called without a length, the function falls back on clippedTextLength; the extra unit is the
  // ellipsis.
  EXPECT_EQ(clippedText(QString(1'000'000, QLatin1Char('x'))).size(), clippedTextLength + 1);
}

}  // namespace
}  // namespace zivora
