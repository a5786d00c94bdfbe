/*
 * Real numbers are written in the shortest form that reads back as the same double, and JSON
 * objects are written with their keys in order of insertion. The second test joins the two: a real
 * inside an object keeps its own form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/utils/ordered_json.h"
#include "core/utils/real_format.h"

namespace zivora {
namespace {

TEST(RealFormat, WritesTheShortestRoundTripForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {150, "150.0"},
      {1500, "1500.0"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-12.75, "-12.75"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {-2.5e-8, "-2.5e-8"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) {
    // Comparing text makes -0.0 and NaN testable: as numbers, -0.0 equals 0.0 and NaN does not
    // equal itself.
    EXPECT_EQ(formatReal(c.value).toStdString(), c.text) << c.text;
  }
}

TEST(OrderedJson, KeepsKeyOrderAndRealForm) {
  JsonObject inner;
  // A default JsonValue is written as null.
  inner.insert(QStringLiteral("z"), 1).insert(QStringLiteral("a"), JsonValue());
  JsonObject object;
  object.insert(QStringLiteral("total"), 1500.0)
      .insert(QStringLiteral("name"), QStringLiteral("Café \"noir\"\n"))
      .insert(QStringLiteral("items"), JsonArray{true, qint64{-3}, inner});
  object.insert(QStringLiteral("total"), 0.5);  // replaced in place
  EXPECT_EQ(object.toJson(),
            QByteArray(R"({"total":0.5,"name":"Café \"noir\"\n","items":[true,-3,{"z":1,"a":null}]})"));
}

}  // namespace
}  // namespace zivora
