#include "core/printing/grid_text.h"

#include <gtest/gtest.h>

#include "printing_test_support.h"

namespace zivora::printing {
namespace {

TEST(GridTextTest, WrapBreaksAtLineFeedsThenBetweenWordsAndCutsLongWords) {
  const struct {
    const char* text;
    int width;
    QStringList lines;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 abc", 16,
       {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345", "6789 abc"}},
      {"un deux trois quatre", 10, {"un deux", "trois", "quatre"}},
      {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
      {"abcdefgh", 8, {"abcdefgh"}},
      {"a\n\nb", 10, {"a", "", "b"}},
      {"", 10, {""}},
      {"a  b", 10, {"a  b"}},
      {"Total:\n12 DA", 32, {"Total:", "12 DA"}},
      // A width below one still makes progress, one character per line.
      {"abc", 0, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" at " << c.width);
    EXPECT_EQ(wrap(c.text, c.width), c.lines);
  }
}

TEST(GridTextTest, PadFillsOrCutsToExactlyTheWidth) {
  const struct {
    const char* text;
    int width;
    const char* align;
    const char* padded;
  } cases[] = {
      {"ab", 5, "left", "ab   "},
      {"ab", 5, "right", "   ab"},
      {"ab", 5, "center", " ab  "},
      {"ab", 5, "justify", "ab   "},
      {"abc", 3, "right", "abc"},
      {"Chaussettes13", 9, "left", "Chausset."},
      {"Chaussettes13", 2, "right", "C."},
      {"Chaussettes13", 1, "left", "C"},
      {"Chaussettes13", 0, "left", ""},
      {"abc", -2, "left", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" in " << c.width << ' ' << c.align);
    EXPECT_EQ(pad(c.text, c.width, QString(c.align)), c.padded);
  }
}

}  // namespace
}  // namespace zivora::printing
