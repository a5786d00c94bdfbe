// The loyalty programme: reading and writing `fidelity_config`, the points a sale total earns and the value of
// redeemed points; stored and read back on both engines.
#include <gtest/gtest.h>

#include "core/database/database_service.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::FidelityConfig;
using app::LoyaltyProgramme;

// Checks the points and discount arithmetic on hand-built configurations, then the parsing and
// writing of the stored JSON, and finally the programme working against a database service.
// Loading and saving report through callbacks, so the fixture's helpers wait for them and turn
// each into a plain call. A programme accepts a save only after a load that succeeded, which is
// why the storage tests load first or check the refusal. The tiers built here have whole-number
// bounds, which leaves the gap between 999 and 1000 that one case falls into.
FidelityConfig twoTiers() {
  FidelityConfig config;
  config.enabled = true;
  config.tiers = {{0, 999, 1}, {1000, 4999, 5}};
  return config;
}

// Tiers are tried in the order they were added and both bounds count as inside. With the
// overlapping set, 1000 lies in 1000-5000 and in 500-2000, and the earlier one gives 20 rather
// than 99. Points are cut to a whole number, so 2.9 gives 2.
TEST(FidelityConfigTest, TheFirstTierHoldingTheTotalGivesThePoints) {
  const FidelityConfig tiers = twoTiers();
  FidelityConfig overlapping = tiers;
  overlapping.tiers = {{0, 999, 5}, {1000, 5000, 20}, {500, 2000, 99}};
  FidelityConfig fractional = tiers;
  fractional.tiers = {{0, 100, 2.9}};
  FidelityConfig off = tiers;
  off.enabled = false;
  FidelityConfig noTier = tiers;
  noTier.tiers.clear();
  const struct {
    const char* what;
    // The rows refer to the configurations above instead of copying them, so those must stay alive
    // as long as the table.
    const FidelityConfig& config;
    double total;
    qint64 points;
  } cases[] = {
      {"low end", tiers, 0, 1},           {"top of the first", tiers, 999, 1},
      {"bottom of the second", tiers, 1000, 5}, {"top of the second", tiers, 4999, 5},
      {"above every tier", tiers, 5000, 0},  {"in the gap", tiers, 999.5, 0},
      {"negative", tiers, -10, 0},          {"not a number", tiers, std::nan(""), 0},
      {"first added wins", overlapping, 1000, 20}, {"first added wins again", overlapping, 700, 5},
      {"fraction dropped", fractional, 50, 2},  {"programme off", off, 500, 0},
      {"no tier", noTier, 500, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.config.calculatePoints(c.total), c.points) << c.what;
}

// A percentage is capped: 300 points at 0.5 make 150, which becomes 100. An amount has no cap, so
// 300 points at 2 give 600. An unknown type such as "voucher" is treated as a percentage, and zero
// or negative points are worth nothing.
TEST(FidelityConfigTest, RedeemedPointsAreWorthAnAmountOrAPercentageUpToAHundred) {
  const struct {
    const char* type;
    double perPoint;
    qint64 points;
    double value;
  } cases[] = {
      {"percent", 0.5, 300, 100}, {"percent", 0.5, 50, 25},   {"percent", 0.5, 0, 0},
      {"percent", 0.5, -4, 0},    {"amount", 2, 300, 600},    {"amount", 2, 50, 100},
      {"amount", 2, 0, 0},        {"voucher", 0.5, 300, 100}, {"percent", 1.5, 10, 15},
  };
  for (const auto& c : cases) {
    FidelityConfig config;
    config.conversionType = QString::fromLatin1(c.type);
    config.perPoint = c.perPoint;
    EXPECT_DOUBLE_EQ(config.calculateDiscount(c.points), c.value) << c.type << " " << c.points;
  }
}

// Values are taken in the order enabled, tiers, type, per point; the first of the wrong kind ends
// the reading and the rest keep their previous values. With a numeric type, the empty tier list is
// already taken while "amount" and 7 remain. An absent key gives the default instead and does not
// stop the reading.
TEST(FidelityConfigTest, ReadingStopsAtTheFirstValueOfTheWrongKind) {
  FidelityConfig previous;
  // Each previous value differs from its default (false, no tier, "percent", 0.5), so a kept value
  // cannot be mistaken for a reset one.
  previous.enabled = true;
  previous.tiers = {{1, 2, 3}};
  previous.conversionType = QStringLiteral("amount");
  previous.perPoint = 7;
  const auto tiersOf = [](const FidelityConfig& c) { return c.tiers.size(); };
  const struct {
    const char* what;
    std::optional<QString> stored;
    bool enabled;
    size_t tiers;
    const char* type;
    double perPoint;
  } cases[] = {
      {"missing", std::nullopt, false, 0, "percent", 0.5},
      {"empty", QString(), false, 0, "percent", 0.5},
      {"not JSON", QStringLiteral("oui"), true, 1, "amount", 7},
      {"a JSON array", QStringLiteral("[1]"), true, 1, "amount", 7},
      {"without conversion", QStringLiteral(R"({"enabled":true,"tiers":[]})"), true, 0, "percent", 0.5},
      {"enabled only by true", QStringLiteral(R"({"enabled":"true"})"), false, 0, "percent", 0.5},
      {"tiers not a list", QStringLiteral(R"({"enabled":false,"tiers":{}})"), false, 1, "amount", 7},
      {"type not a text", QStringLiteral(R"({"tiers":[],"conversion":{"type":1,"per_point":3}})"), false, 0, "amount",
       7},
      {"value not a number",
       QStringLiteral(R"({"tiers":[],"conversion":{"type":"percent","per_point":"3"}})"), false, 0, "percent", 7},
      {"broken tiers left out",
       QStringLiteral(R"({"enabled":true,"tiers":[{"min":0,"max":9,"points":1},7,{"min":0,"points":2}],)"
                      R"("conversion":{"type":"amount","per_point":2.0}})"),
       true, 1, "amount", 2},
  };
  for (const auto& c : cases) {
    const FidelityConfig read = FidelityConfig::read(c.stored, previous);
    EXPECT_EQ(read.enabled, c.enabled) << c.what;
    EXPECT_EQ(tiersOf(read), c.tiers) << c.what;
    EXPECT_EQ(read.conversionType, QString::fromLatin1(c.type)) << c.what;
    EXPECT_EQ(read.perPoint, c.perPoint) << c.what;
  }
}

// The comparison is byte for byte. A QJsonObject would sort its keys, putting "conversion" first,
// and would write 10 without its decimal, so serialising through one would fail here.
TEST(FidelityConfigTest, IsWrittenWithItsKeysInOrderAndItsAmountsAsReals) {
  FidelityConfig config = twoTiers();
  config.conversionType = QStringLiteral("amount");
  config.perPoint = 10;
  EXPECT_EQ(config.toJson(),
            QByteArray(R"({"enabled":true,"tiers":[{"min":0.0,"max":999.0,"points":1},)"
                       R"({"min":1000.0,"max":4999.0,"points":5}],"conversion":{"type":"amount","per_point":10.0}})"));
}

class LoyaltyProgrammeTest : public test::OpenedServiceTest {
 protected:
  // The flag says that the load has ended, not that it succeeded: the failure is ignored, and
  // callers check isLoaded() where it matters.
  static void load(LoyaltyProgramme& programme) {
    bool loaded = false;
    programme.loadFidelityConfig([&](const std::optional<QString>&) { loaded = true; });
    ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
  }
  static std::optional<QString> save(LoyaltyProgramme& programme) {
    // The outer optional tells whether the callback ran, the inner one carries the failure. A
    // successful save is therefore an outer value holding nullopt, distinct from a save that never
    // ended.
    std::optional<std::optional<QString>> saved;
    programme.saveFidelityConfig([&](const std::optional<QString>& failure) { saved = failure; });
    EXPECT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    return saved.value_or(QStringLiteral("did not end"));
  }
};

TEST_P(LoyaltyProgrammeTest, WhatOneTillSavesAnotherLoads) {
  LoyaltyProgramme saving(service());
  load(saving);
  saving.setFidelityEnabled(true);
  saving.addTier(5, 0, 999);
  saving.addTier(20, 1000, 5000);
  saving.setConversionType(QStringLiteral("amount"));
  saving.setPerPoint(2);
  EXPECT_EQ(save(saving), std::nullopt);

  LoyaltyProgramme loading(service());
  load(loading);
  EXPECT_EQ(loading.config().toJson(), saving.config().toJson());
  // A total of 1000 is the lower bound of the second tier, hence 20 points; 50 points at 2 each
  // are then worth 100.
  EXPECT_EQ(loading.calculatePoints(1000), 20);
  EXPECT_EQ(loading.calculateDiscount(50), 100);

  // Removing index 0 leaves only the 1000-5000 tier, so 500 earns nothing. Index 3 is past the end
  // and is ignored.
  loading.removeTier(0);
  loading.removeTier(3);
  EXPECT_EQ(loading.calculatePoints(500), 0);
  EXPECT_EQ(loading.fidelityTiers().size(), 1u);
}

TEST_P(LoyaltyProgrammeTest, NothingIsWrittenBeforeASuccessfulLoad) {
  const QString stored = QStringLiteral(R"({"enabled":true,"tiers":[{"min":0.0,"max":999.0,"points":1}],)"
                                        R"("conversion":{"type":"percent","per_point":0.5}})");
  service().setSetting(LoyaltyProgramme::settingKey, stored);
  // The shared server was unreachable when the till started: the load fails.
  DatabaseService unreachable(store());
  LoyaltyProgramme programme(unreachable);
  load(programme);
  EXPECT_FALSE(programme.isLoaded());
  // These edits stay in memory: the save is refused and the stored text must be unchanged,
  // otherwise a till that never read the programme would overwrite it.
  programme.setFidelityEnabled(true);
  programme.addTier(3, 1000, 2000);
  EXPECT_EQ(save(programme), LoyaltyProgramme::notLoadedText);
  EXPECT_EQ(service().getSetting(LoyaltyProgramme::settingKey), stored);

  // Once the server answers, the refused save has read the programme again.
  ASSERT_EQ(unreachable.initDb(), std::nullopt);
  EXPECT_EQ(save(programme), LoyaltyProgramme::notLoadedText);
  ASSERT_TRUE(test::waitUntil([&] { return programme.isLoaded(); }));
  // The reload replaced the edits made before it, so only the stored tier is left; the tier has to
  // be added again before the save that succeeds.
  EXPECT_EQ(programme.fidelityTiers().size(), 1u);
  programme.addTier(3, 1000, 2000);
  EXPECT_EQ(save(programme), std::nullopt);
  EXPECT_EQ(FidelityConfig::read(service().getSetting(LoyaltyProgramme::settingKey), {}).tiers.size(), 2u);
  // The loads that the refused writes started end before the service they read goes.
  databaseThreads().waitForDone();
}

ZIVORA_ON_BOTH_ENGINES(LoyaltyProgrammeTest);

}  // namespace
}  // namespace zivora
