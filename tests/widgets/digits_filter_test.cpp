// What the number fields' filter lets into the text: what the amount parser reads, and for a whole number no point.
#include <gtest/gtest.h>

#include "widgets/digits_filter.h"

namespace zivora {
namespace {

TEST(DigitsFilterTest, KeepsWhatTheAmountParserReads) {
  const struct {
    DigitsFilter::Kind kind;
    const char16_t* typed;
    const char16_t* kept;
  } cases[] = {
      {DigitsFilter::Kind::Amount, u"1 500,5 DA", u"1500,5"},
      {DigitsFilter::Kind::Amount, u"\u0661\u0665\u066B\u0665", u"\u0661\u0665\u066B\u0665"},
      {DigitsFilter::Kind::Amount, u"\u06F1.\u06F2", u"\u06F1.\u06F2"},
      {DigitsFilter::Kind::Amount, u"\u0966\u0967", u""},
      {DigitsFilter::Kind::WholeNumber, u"5.5", u"55"},
      {DigitsFilter::Kind::WholeNumber, u"1,2\u066B3", u"123"},
      {DigitsFilter::Kind::WholeNumber, u"\u0668", u"\u0668"},
  };
  for (const auto& c : cases) {
    const DigitsFilter filter(nullptr, c.kind);
    QString text = QString::fromUtf16(c.typed);
    int position = int(text.size());
    EXPECT_EQ(filter.validate(text, position), QValidator::Acceptable);
    EXPECT_EQ(text, QString::fromUtf16(c.kept));
    EXPECT_EQ(position, text.size());
  }
}

}  // namespace
}  // namespace zivora
