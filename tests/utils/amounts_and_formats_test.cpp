/*
 * Typed text is turned into numbers and numbers into French display text, each checked against
 * tables of inputs and exact results. The parsers answer with an empty optional when they refuse a
 * text, which keeps a refusal apart from a typed zero. The two directions are not inverses: money
 * is written with narrow spaces (U+202F) between groups, and the amount parser refuses that
 * character.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"

namespace zivora {
namespace {

// Blanks around the text and plain spaces inside it are dropped, and a comma, a dot or U+066B
// serves as the decimal mark. A second mark is refused, so "1.234,56" is not guessed at. Size is
// limited as well: 9999999999999,99 is read but 10000000000000 is not.
TEST(AmountParser, ReadsTypedAmountsAndNothingElse) {
  const struct {
    const char16_t* text;
    std::optional<double> amount;
  } cases[] = {
      {u"1 500,50", 1500.5},
      {u" 12,5 ", 12.5},
      {u"\t12,5\n", 12.5},
      {u"0", 0.0},
      {u"-3", -3.0},
      {u"+7", 7.0},
      {u"2e3", 2000.0},
      {u"2E-1", 0.2},
      {u",5", 0.5},
      {u"5,", 5.0},
      {u"1.5", 1.5},
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u",", std::nullopt},
      {u"1.234,56", std::nullopt},
      {u"1,234.56", std::nullopt},
      {u"abc", std::nullopt},
      {u"12abc", std::nullopt},
      {u"1\u202F500", std::nullopt},  // only plain spaces are taken out
      {u"1\t500", std::nullopt},
      {u"2e", std::nullopt},
      {u"e3", std::nullopt},
      {u"--3", std::nullopt},
      {u"inf", std::nullopt},
      {u"nan", std::nullopt},
      {u"0x10", std::nullopt},
      {u"1e999", std::nullopt},
      {u"-1e999", std::nullopt},
      // Arabic-Indic digits, plain and extended, and the Arabic decimal separator.
      {u"\u0661\u0665\u0660\u0660", 1500.0},
      {u"\u0661 \u0665\u0660\u0660,\u0665", 1500.5},
      {u"\u06F1\u06F2\u066B\u06F5", 12.5},
      {u"-\u0663", -3.0},
      {u"\u0966", std::nullopt},  // the digits of other scripts are no amount
      // Amounts whose centimes could no longer be counted exactly.
      {u"9999999999999,99", 9999999999999.99},
      {u"10000000000000", std::nullopt},
      {u"123456789012345678901", std::nullopt},
      {u"1e20", std::nullopt},
      {u"-1e13", std::nullopt},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const std::optional<double> amount = parseAmount(text);
    // Optionals are compared without tolerance, so a refusal only matches a refusal and a number
    // must be the very same double.
    EXPECT_EQ(amount, c.amount) << text.toStdString();
    if (amount) {
      EXPECT_TRUE(std::isfinite(*amount)) << text.toStdString();
    }
  }
}

// Stricter than the amounts: any decimal mark or exponent is refused, so "5," and "2e3" give
// nothing here although parseAmount reads them as 5 and 2000.
TEST(AmountParser, ReadsWholeNumbersWithTheSameDigits) {
  const struct {
    const char16_t* text;
    std::optional<qint64> number;
  } cases[] = {
      {u"12", 12},         {u" 1 500 ", 1500},  {u"-3", -3},           {u"\u0661\u0662", 12},
      {u"\u06F7", 7},      {u"5.5", std::nullopt}, {u"5,5", std::nullopt}, {u"5,", std::nullopt},
      {u"2e3", std::nullopt}, {u"", std::nullopt}, {u".", std::nullopt},   {u"abc", std::nullopt},
      {u"123456789012345678901", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseWholeNumber(QString::fromUtf16(c.text)), c.number) << QString::fromUtf16(c.text).toStdString();
  }
  // Well-formed digits count as unreadable too when the number is too large to accept. Blank text
  // does not, so an empty field can be told from a wrong one.
  EXPECT_TRUE(isUnreadableAmount(u"123456789012345678901"));
  EXPECT_TRUE(isUnreadableAmount(u"1,2,3"));
  EXPECT_FALSE(isUnreadableAmount(u"  "));
  EXPECT_FALSE(isUnreadableAmount(u"\u0661\u0662"));
}

// Rounding comes before grouping and the sign: 999.999 becomes 1000.00 and so gains a group space,
// and -0.004 becomes zero and loses its minus.
TEST(FrenchFormats, MoneyHasTwoDecimalsACommaAndNarrowSpacesBetweenGroups) {
  const struct {
    double amount;
    const char16_t* text;
  } cases[] = {
      {0, u"0,00"},
      {5000, u"5\u202F000,00"},
      {1234.5, u"1\u202F234,50"},
      {1234567.891, u"1\u202F234\u202F567,89"},
      {999.999, u"1\u202F000,00"},
      {-50, u"-50,00"},
      {-1234.5, u"-1\u202F234,50"},
      {-0.004, u"0,00"},
      {0.005, u"0,01"},
      {100000, u"100\u202F000,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMoney(c.amount), QString::fromUtf16(c.text)) << c.amount;
  EXPECT_EQ(formatDinars(18600), QStringLiteral("18\u202F600,00 DA"));
}

// The negative half tells the rounding rules apart: -1500.5 gives -1 501, where rounding half up
// or half to even would give -1 500. -0.4 becomes a zero without a minus.
TEST(FrenchFormats, WholeDinarsAreRoundedHalfAwayFromZeroAndGrouped) {
  const struct {
    double amount;
    const char16_t* text;
  } cases[] = {
      {0, u"0 DA"},         {999.5, u"1\u202F000 DA"},  {1234567.49, u"1\u202F234\u202F567 DA"},
      {-0.4, u"0 DA"},      {-1500.5, u"-1\u202F501 DA"}, {100000, u"100\u202F000 DA"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatWholeDinars(c.amount), QString::fromUtf16(c.text)) << c.amount;
}

// The day of the month has no leading zero but the hour has one, as in "3 août" and "07:05". Short
// month names such as "mars" and "août" stay whole, without a dot.
TEST(FrenchFormats, DatesUseAbbreviatedFrenchNamesAndA24HourClock) {
  EXPECT_EQ(formatDayTime(QDateTime(QDate(2026, 12, 13), QTime(19, 24))), QStringLiteral("dim. 13 déc. 2026 · 19:24"));
  EXPECT_EQ(formatDayTime(QDateTime(QDate(2026, 8, 3), QTime(7, 5))), QStringLiteral("lun. 3 août 2026 · 07:05"));
  EXPECT_EQ(formatDate(QDate(2026, 3, 15)), QStringLiteral("15 mars 2026"));
  EXPECT_EQ(formatDayMonthTime(QDateTime(QDate(2026, 12, 13), QTime(19, 24))), QStringLiteral("dim. 13 déc. · 19:24"));
  EXPECT_EQ(formatWeekdayDate(QDate(2026, 8, 3)), QStringLiteral("lun. 3 août 2026"));
}

// The decimal mark is a dot here, not the comma used for money. 0.1 + 0.2 is not the double 0.3,
// so its shortest exact form needs all seventeen digits.
TEST(FrenchFormats, QuantitiesAreWholeWithoutDecimalsAndOtherwiseShortest) {
  const struct {
    double quantity;
    const char* text;
  } cases[] = {{1, "1"}, {2, "2"}, {0.5, "0.5"}, {1.25, "1.25"}, {0.1 + 0.2, "0.30000000000000004"}, {-3, "-3"}};
  for (const auto& c : cases) EXPECT_EQ(formatQuantity(c.quantity), QLatin1String(c.text)) << c.quantity;
}

}  // namespace
}  // namespace zivora
