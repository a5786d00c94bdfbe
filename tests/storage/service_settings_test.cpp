// Settings through the service: the till's own keys in the local store, the shop's in the
// database, and the low-stock threshold.
#include <gtest/gtest.h>

#include <QJsonValue>
#include <thread>

#include "core/database/app_database.h"
#include "core/database/executor_factory.h"
#include "core/utils/state_error.h"
#include "support/printers.h"
#include "support/service_fixture.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

using test::ServiceTest;

// The tests build store entries by hand as this prefix plus the key, for example
// station_setting_printer_name, so a change to how the service names them must be made here too.
const QString stationPrefix = QStringLiteral("station_setting_");

// What the till and the shop hold for a key, and what reading it gives. Each case has its own key.
struct SettingCase {
  const char* name;
  const char* key;
  // An absent value means that nothing is written on that side, while an empty string is written
  // and counts as a value.
  std::optional<QString> local;
  std::optional<QString> shared;
  std::optional<QString> expected;
};

// Rows share one store and one database with no clearing in between, and the joint read at the end
// checks them all again, so two rows with the same key would overwrite each other.
const SettingCase settingCases[] = {
    {"a local-only key gives the till's value", "current_user_id", "u7", "u1", "u7"},
    {"a local-only key never reads the shop's", "employee_code", std::nullopt, "E1", std::nullopt},
    {"a local-first key prefers the till's value", "printer_name", "EPSON TM", "XPrinter", "EPSON TM"},
    {"an empty till value is given as it is", "label_printer_name", "", "Zebra", ""},
    {"a local-first key falls back to the shop's", "receipt_copies", std::nullopt, "2", "2"},
    {"neither value gives none", "pos_card_text_size", std::nullopt, std::nullopt, std::nullopt},
    {"a shared key ignores the local store", "shop_name", "Mine", "Shop", "Shop"},
};

class SettingsTest : public ServiceTest {};

TEST_P(SettingsTest, ReadingTakesTheTillsValueThenTheShops) {
  ASSERT_EQ(service().initDb(), std::nullopt);
  QStringList keys;
  for (const SettingCase& c : settingCases) {
    SCOPED_TRACE(c.name);
    const QString key = QString::fromLatin1(c.key);
    keys << key;
    // Both sides are written directly, not through setSetting, which picks the side from the key.
    // That is how shop_name gets a till value and current_user_id a shop value that reading must
    // ignore.
    if (c.local) store().setValue(stationPrefix + key, *c.local);
    if (c.shared) service().db()->saveSetting(key, *c.shared);
    EXPECT_EQ(service().getSetting(key), c.expected);
  }
  // Read together, every key gives what it gives alone; a key without a value is left out.
  const QHash<QString, QString> together = service().getSettings(keys);
  for (const SettingCase& c : settingCases) {
    SCOPED_TRACE(c.name);
    const auto found = together.constFind(QString::fromLatin1(c.key));
    // A key missing from the hash is compared as no value, so label_printer_name must be present
    // with its empty string, while employee_code must be absent even though the shop holds E1.
    EXPECT_EQ(found == together.cend() ? std::nullopt : std::optional(*found), c.expected);
  }
  EXPECT_TRUE(service().getSettings({}).isEmpty());
}

// initDb is deliberately not called here, so a read or write that needs the database cannot
// succeed.
TEST_P(SettingsTest, TheTillsOwnKeysAnswerWithoutADatabase) {
  store().setValue(stationPrefix + QStringLiteral("current_user_id"), QStringLiteral("u7"));
  store().setValue(stationPrefix + QStringLiteral("printer_name"), QStringLiteral("EPSON TM"));

  EXPECT_EQ(service().getSetting(QStringLiteral("current_user_id")), QStringLiteral("u7"));
  // A local-only key with no till value gives none instead of throwing, because there is no shop
  // value to fall back to.
  EXPECT_EQ(service().getSetting(QStringLiteral("current_user_role")), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("printer_name")), QStringLiteral("EPSON TM"));
  // This key is local-first and the till holds nothing for it, so the read has to go on to the
  // database and throws.
  EXPECT_THROW(service().getSetting(QStringLiteral("label_printer_name")), StateError);

  service().setSetting(QStringLiteral("employee_code"), QStringLiteral("E9"));
  service().setSetting(QStringLiteral("pos_image_display"), QStringLiteral("large"));
  EXPECT_EQ(store().value(stationPrefix + QStringLiteral("employee_code")), QJsonValue(QStringLiteral("E9")));
  EXPECT_EQ(store().value(stationPrefix + QStringLiteral("pos_image_display")), QJsonValue(QStringLiteral("large")));
}

TEST_P(SettingsTest, WritingAStationKeyLeavesTheShopsValueForOtherTills) {
  ASSERT_EQ(service().initDb(), std::nullopt);
  service().db()->saveSetting(QStringLiteral("receipt_copies"), QStringLiteral("2"));

  service().setSetting(QStringLiteral("receipt_copies"), QStringLiteral("3"));
  EXPECT_EQ(store().value(stationPrefix + QStringLiteral("receipt_copies")), QJsonValue(QStringLiteral("3")));
  // Read from the database itself, since getSetting on the service would give the till's 3 and
  // hide an overwritten 2.
  EXPECT_EQ(service().db()->getSetting(QStringLiteral("receipt_copies")), QStringLiteral("2"));
  EXPECT_EQ(service().getSetting(QStringLiteral("receipt_copies")), QStringLiteral("3"));

  service().setSetting(QStringLiteral("shop_name"), QStringLiteral("Boutique"));
  service().setSetting(QStringLiteral("shop_name"), QStringLiteral("Boutique Centre"));
  EXPECT_EQ(service().db()->getSetting(QStringLiteral("shop_name")), QStringLiteral("Boutique Centre"));
  // Undefined means the store has no such entry at all, which an empty string would not show.
  EXPECT_TRUE(store().value(stationPrefix + QStringLiteral("shop_name")).isUndefined());
}

TEST_P(SettingsTest, TheLowStockThresholdIsAWholeNumberOrFive) {
  ASSERT_EQ(service().initDb(), std::nullopt);
  const QString key = QStringLiteral("low_stock_threshold");
  EXPECT_EQ(service().getLowStockThreshold(), 5) << "absent";

  // The whole text must parse: 12.5 gives 5, not 12. Zero is a valid threshold, so the fallback
  // must depend on the parse failing and not on the result being 0.
  const std::pair<QString, int> stored[] = {{"abc", 5}, {"", 5}, {"12.5", 5}, {"12", 12}, {"0", 0}};
  for (const auto& [text, threshold] : stored) {
    SCOPED_TRACE(text.toStdString());
    service().db()->saveSetting(key, text);
    EXPECT_EQ(service().getLowStockThreshold(), threshold);
  }

  service().setLowStockThreshold(8);
  EXPECT_EQ(service().db()->getSetting(key), QStringLiteral("8"));
  EXPECT_EQ(service().getLowStockThreshold(), 8);
}

// A start's reads of the shop's settings, read ahead: one query answers them, from threads that come
// together as from those that follow; a key this till writes meanwhile is read back from the database.
TEST_P(SettingsTest, ReadingAheadAnswersAStartsReadsWithOneQuery) {
  ASSERT_EQ(service().initDb(), std::nullopt);
  const std::pair<QString, QString> stored[] = {
      {"store_name", "Boutique"}, {"feature_pos", "1"}, {"low_stock_threshold", "7"}, {"fidelity_config", "{}"}};
  // Saved through the fixture's service, so these statements stay out of the log of the till
  // created below.
  for (const auto& [key, value] : stored) service().db()->saveSetting(key, value);

  std::shared_ptr<test::StatementLog> log;
  // The factory fills log when it runs, so log is null until then. Being declared before the till,
  // it also outlives the lambda that refers to it.
  DatabaseService till(store(), [&](const LocalStore& local) {
    log = std::make_shared<test::StatementLog>(createExecutor(local));
    return log;
  });
  ASSERT_EQ(till.initDb(), std::nullopt);
  till.readSettingsAhead();
  const QStringList asked[] = {{"store_name", "feature_pos"}, {"low_stock_threshold"}, {"endpoint"}, {"fidelity_config"}};
  // Sized before the threads start, so the vector never reallocates and each thread writes its own
  // element without a lock.
  std::vector<QHash<QString, QString>> read(std::size(asked));
  std::vector<std::thread> readers;
  for (std::size_t i = 0; i < std::size(asked); ++i) {
    // The index is captured by value because the loop goes on changing i while the threads run.
    readers.emplace_back([&, i] { read[i] = till.getSettings(asked[i]); });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(read[0], (QHash<QString, QString>{{"store_name", "Boutique"}, {"feature_pos", "1"}}));
  EXPECT_EQ(read[1], (QHash<QString, QString>{{"low_stock_threshold", "7"}}));
  EXPECT_TRUE(read[2].isEmpty()) << "a key with no value is left out";
  EXPECT_EQ(read[3], (QHash<QString, QString>{{"fidelity_config", "{}"}}));
  EXPECT_EQ(till.getLowStockThreshold(), 7);
  // Counts afresh at each call, over everything logged since the executor was made. The single
  // read must therefore also cover endpoint, which has no value, and the threshold.
  const auto settingsReads = [&] { return log->statements().filter(QStringLiteral("FROM settings")).size(); };
  EXPECT_EQ(settingsReads(), 1) << log->statements().join(u'\n').toStdString();

  till.setSetting(QStringLiteral("store_name"), QStringLiteral("Boutique Centre"));
  EXPECT_EQ(till.getSetting(QStringLiteral("store_name")), QStringLiteral("Boutique Centre"));
  // One read ahead plus one after the write makes 2; a total still at 1 would mean the new name
  // had not come from the database.
  EXPECT_EQ(settingsReads(), 2);
}

ZIVORA_ON_BOTH_ENGINES(SettingsTest);

}  // namespace
}  // namespace zivora
