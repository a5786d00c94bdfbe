// The comparison of a figure with the previous period's: percentages against the previous magnitude, their text and
// whether the move is good.
#include <gtest/gtest.h>

#include "modules/statistics/controllers/figure_change.h"

namespace zivora::app {
namespace {

TEST(FigureChange, PercentTextAndVerdictFollowThePreviousMagnitude) {
  const struct {
    double value;
    double previous;
    std::optional<double> percent;
    const char* figure;
    bool rising;
    bool goodNormal;
    bool goodInverted;
  } cases[] = {
      {100, 0.009, std::nullopt, "", false, true, true},
      {100, -0.009, std::nullopt, "", false, true, true},
      {0, 0, std::nullopt, "", false, true, true},
      {100, 100, 0.0, "0.0 %", true, true, true},
      {250, 100, 150.0, "150 %", true, true, false},
      {95, 100, -5.0, "5.0 %", false, false, true},
      // Against the magnitude: a rise from −200 to −100 is half of 200.
      {-100, -200, 50.0, "50 %", true, true, false},
      {109.99, 100, 9.99, "10.0 %", true, true, false},
      {110, 100, 10.0, "10 %", true, true, false},
      {100, 0.01, 999900.0, "999900 %", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.previous << " -> " << c.value);
    const FigureChange change(c.value, c.previous);
    ASSERT_EQ(change.percent().has_value(), c.percent.has_value());
    if (c.percent) {
      EXPECT_NEAR(*change.percent(), *c.percent, 1e-9);
    }
    EXPECT_EQ(change.figure(), QString::fromUtf8(c.figure));
    EXPECT_EQ(change.rising(), c.rising);
    EXPECT_EQ(change.good(false), c.goodNormal);
    EXPECT_EQ(change.good(true), c.goodInverted);
  }
}

}  // namespace
}  // namespace zivora::app
