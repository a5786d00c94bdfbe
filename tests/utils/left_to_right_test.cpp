// Text kept in its own direction by isolate marks: what a user typed can never turn the text around it.
#include "core/utils/left_to_right.h"

#include <gtest/gtest.h>

namespace zivora {
namespace {

// Where the isolate opened by the first character of `text` is closed, by the rule of the bidirectional algorithm:
// a PDI closes the latest isolate still open. -1 when it stays open to the end.
qsizetype closingOfFirstIsolate(const QString& text) {
  qsizetype open = 0;
  for (qsizetype at = 0; at < text.size(); ++at) {
    const char16_t c = text[at].unicode();
    if (c == u'\u2066' || c == u'\u2067' || c == u'\u2068') {
      ++open;
    } else if (c == u'\u2069' && open > 0 && --open == 0) {
      return at;
    }
  }
  return -1;
}

// An override, an embedding or an isolate left open by the text itself ends inside the marks that enclose it, and a
// PDI of its own cannot close them early: whatever follows the closing PDI reads as if the text were not there.
TEST(LeftToRightTest, TypedTextIsEnclosedSoThatNoneOfItsMarksReachesBeyond) {
  const struct {
    const char* name;
    const char16_t* typed;
    const char16_t* enclosed;  // between the opening mark and the last PDI
  } cases[] = {
      {"plain", u"Pizza", u"Pizza"},
      {"Arabic", u"\u0628\u064A\u062A\u0632\u0627", u"\u0628\u064A\u062A\u0632\u0627"},
      {"right-to-left override left open", u"Pizza\u202E", u"Pizza\u202E"},
      {"right-to-left embedding left open", u"Pizza\u202B", u"Pizza\u202B"},
      {"left-to-right override left open", u"\u202DPizza", u"\u202DPizza"},
      {"right-to-left isolate left open", u"Pizza\u2067", u"Pizza\u2067\u2069"},
      {"two isolates left open", u"\u2068a\u2066b", u"\u2068a\u2066b\u2069\u2069"},
      {"an isolate of its own, closed", u"a\u2067b\u2069c", u"a\u2067b\u2069c"},
      {"a PDI that closes nothing", u"Pizza\u2069\u202E", u"Pizza\u202E"},
      {"a PDI after its own isolate closed", u"\u2066a\u2069\u2069b", u"\u2066a\u2069b"},
      {"left-to-right mark", u"Pizza\u200E", u"Pizza\u200E"},
      {"empty", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString typed = QString::fromUtf16(c.typed);
    const QString enclosed = QString::fromUtf16(c.enclosed);
    const struct {
      QString text;
      char16_t opening;
    } results[] = {{isolated(typed), u'\u2068'}, {leftToRight(typed), u'\u2066'}};
    for (const auto& result : results) {
      EXPECT_EQ(result.text, QChar(result.opening) + enclosed + QChar(0x2069));
      EXPECT_EQ(closingOfFirstIsolate(result.text), result.text.size() - 1) << "closed by its last PDI only";
    }
  }
}

}  // namespace
}  // namespace zivora
