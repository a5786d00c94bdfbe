// The settings controller: where each key is kept, what a save writes (nothing before a successful load, a card
// whole or not at all), label template checks and the manual synchronisation without a platform link; stored and
// read back on both engines.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/database/database_service.h"
#include "core/database/settings_keys.h"
#include "core/services/local_store.h"
#include "modules/settings/controllers/settings_controller.h"
#include "support/opened_service_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::LabelTemplateInput;
using app::SettingsController;

using Outcome = std::optional<std::optional<QString>>;

// Runs an asynchronous controller operation to its end and gives its failure, if any.
std::optional<QString> await(const std::function<void(SettingsController::Done)>& operation) {
  // Two optionals, one in the other: the outer is empty until the operation ends, the inner is
  // empty when it ended without failure.
  Outcome outcome;
  operation([&](const std::optional<QString>& failure) { outcome = failure; });
  EXPECT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
  // An operation that never ends gives a text instead of nothing, so a caller that expects success
  // does not take it for one.
  return outcome.value_or(QStringLiteral("did not end"));
}

TEST(SettingsKeysTest, TillKeysAreKeptPerStation) {
  // Three scopes are told apart: settings of a till, settings that belong to a till only, and
  // those shared by the shop. A key in the wrong scope would let one till overwrite another's
  // printer, or keep the shop's name from the other tills.
  const struct {
    const char* key;
    SettingScope scope;
  } cases[] = {
      {"printer_name", SettingScope::Till},         {"label_printer_name", SettingScope::Till},
      {"receipt_copies", SettingScope::Till},       {"pos_image_display", SettingScope::Till},
      {"pos_card_text_size", SettingScope::Till},   {"current_user_id", SettingScope::TillOnly},
      {"current_user_name", SettingScope::TillOnly}, {"current_user_role", SettingScope::TillOnly},
      {"employee_code", SettingScope::TillOnly},    {"store_name", SettingScope::Shop},
      {"label_template_id", SettingScope::Shop},    {"cart_accumulate", SettingScope::Shop},
      {"fidelity_config", SettingScope::Shop},      {"receipt_store_qr", SettingScope::Shop},
      {"feature_restaurant", SettingScope::Shop},   {"lease:zivora_sync", SettingScope::Shop},
  };
  for (const auto& c : cases) EXPECT_EQ(settingScope(QString::fromLatin1(c.key)), c.scope) << c.key;
}

TEST(LabelTemplateInputTest, SizesMustLeaveRoomForTheLabel) {
  // The margin is taken on both sides, so it must stay below half of the smaller one. With a
  // height of 30, 14.9 passes and 15 does not; with a width of 20, 11 is refused although half the
  // height is 30.
  const struct {
    const char* what;
    double width, height;
    int fontSize;
    double margin;
    bool accepted;
  } cases[] = {
      {"the form's starting values", 50, 30, 10, 2, true},
      {"no margin", 50, 30, 10, 0, true},
      {"a margin just below half the height", 50, 30, 10, 14.9, true},
      {"zero width", 0, 30, 10, 2, false},
      {"negative height", 50, -1, 10, 2, false},
      {"zero font size", 50, 30, 0, 2, false},
      {"negative margin", 50, 30, 10, -1, false},
      {"margin of half the height", 50, 30, 10, 15, false},
      {"margin above half the width", 20, 60, 10, 11, false},
  };
  for (const auto& c : cases) {
    // Each case sets all the numbers and a valid name, so a refusal can only come from the sizes.
    LabelTemplateInput input{.name = QStringLiteral("Etiquette"),
                             .widthMm = c.width,
                             .heightMm = c.height,
                             .fontSize = c.fontSize,
                             .margin = c.margin};
    EXPECT_EQ(!input.refusal().has_value(), c.accepted) << c.what;
  }
}

class SettingsControllerTest : public test::OpenedServiceTest {};

TEST_P(SettingsControllerTest, NothingStoredLoadsTheDefaults) {
  // Values that cannot be used fall back to the default: "deux" is no number, so one copy, and
  // "FALSE" in capitals is not read as false, so the cart goes on accumulating. The text size of
  // 12.5 is a number and is kept.
  service().setSetting(QStringLiteral("receipt_copies"), QStringLiteral("deux"));
  service().setSetting(QStringLiteral("cart_accumulate"), QStringLiteral("FALSE"));
  service().setSetting(QStringLiteral("pos_card_text_size"), QStringLiteral("12.5"));
  SettingsController settings(service(), nullptr);
  // Bad stored values do not make the load fail.
  EXPECT_EQ(await([&](auto done) { settings.load(done); }), std::nullopt);
  const app::SettingsValues& values = settings.values();
  EXPECT_EQ(values.storeName, QString());
  EXPECT_EQ(values.receiptCopies, 1);
  EXPECT_TRUE(values.cartAccumulate);
  EXPECT_FALSE(values.allowDecimalQuantity);
  EXPECT_EQ(values.posImageDisplay, QStringLiteral("center"));
  EXPECT_EQ(values.posCardTextSize, 12.5);
  EXPECT_EQ(values.lowStockThreshold, 5);

  // The fraction is written away by the next save, and the till keys stay on this till.
  settings.edit([](app::SettingsValues& v) { v.printerName = QStringLiteral("Caisse-80"); });
  EXPECT_EQ(await([&](auto done) { settings.save(done); }), std::nullopt);
  // The size was not edited, yet the save stores 12.5 as 13.
  EXPECT_EQ(service().getSetting(QStringLiteral("pos_card_text_size")), QStringLiteral("13"));
  // The till's own setting goes to the local store under a prefixed key. The shared database is
  // then asked directly, below the service, to show that nothing was written there.
  EXPECT_EQ(store().value(QStringLiteral("station_setting_printer_name")).toString(), QStringLiteral("Caisse-80"));
  EXPECT_EQ(service().db()->getSetting(QStringLiteral("printer_name")), std::nullopt);
}

TEST_P(SettingsControllerTest, TwoTillsChangingDifferentSettingsKeepBothChanges) {
  // The second till: its own local store, the same shared database.
  QTemporaryDir secondStoreDir;
  LocalStore secondStore(secondStoreDir.path());
  // On PostgreSQL the second store needs the connection settings before its service is opened, or
  // it would not reach the database of the first.
  if (!isSqlite()) postgres().config().save(secondStore);
  DatabaseService secondService(secondStore);
  ASSERT_EQ(secondService.initDb(), std::nullopt);

  SettingsController first(service(), nullptr);
  SettingsController second(secondService, nullptr);
  // Both load before either one edits, so each holds old values of what the other is about to
  // change. A save that wrote everything in memory would undo the other's work.
  ASSERT_EQ(await([&](auto done) { first.load(done); }), std::nullopt);
  ASSERT_EQ(await([&](auto done) { second.load(done); }), std::nullopt);

  // The shop settings changed by the two tills do not overlap, but both change the printer: the
  // first must be merged, the second kept apart.
  first.edit([](app::SettingsValues& v) {
    v.storeName = QStringLiteral("Boulangerie du Port");
    v.printerName = QStringLiteral("Comptoir");
  });
  second.edit([](app::SettingsValues& v) {
    v.cartAccumulate = false;
    v.lowStockThreshold = 8;
    v.printerName = QStringLiteral("Terrasse");
  });
  Outcome firstSaved, secondSaved;
  // Both saves are started before either is waited for, so they may run at the same time.
  first.save([&](const std::optional<QString>& failure) { firstSaved = failure; });
  second.save([&](const std::optional<QString>& failure) { secondSaved = failure; });
  ASSERT_TRUE(test::waitUntil([&] { return firstSaved.has_value() && secondSaved.has_value(); }));
  EXPECT_EQ(*firstSaved, std::nullopt);
  EXPECT_EQ(*secondSaved, std::nullopt);

  // Fresh controllers are used, because those above would show their own memory and not what was
  // stored.
  for (DatabaseService* till : {&service(), &secondService}) {
    SettingsController reopened(*till, nullptr);
    ASSERT_EQ(await([&](auto done) { reopened.load(done); }), std::nullopt);
    EXPECT_EQ(reopened.values().storeName, QStringLiteral("Boulangerie du Port"));
    EXPECT_FALSE(reopened.values().cartAccumulate);
    EXPECT_EQ(reopened.values().lowStockThreshold, 8);
    // The one value that must differ: each till reads back its own printer.
    EXPECT_EQ(reopened.values().printerName,
              till == &service() ? QStringLiteral("Comptoir") : QStringLiteral("Terrasse"));
  }

  // A later save of one till puts nothing back from its memory over the other till's change.
  second.edit([](app::SettingsValues& v) { v.storePhone = QStringLiteral("0550 12 34 56"); });
  ASSERT_EQ(await([&](auto done) { second.save(done); }), std::nullopt);
  // The first controller has not loaded again, so it still has no phone number and the cart
  // accumulating in memory. Its save must write the quantity setting and leave those two as the
  // second till stored them.
  first.edit([](app::SettingsValues& v) { v.allowDecimalQuantity = true; });
  ASSERT_EQ(await([&](auto done) { first.save(done); }), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("store_phone")), QStringLiteral("0550 12 34 56"));
  EXPECT_EQ(service().getSetting(QStringLiteral("cart_accumulate")), QStringLiteral("false"));
  EXPECT_EQ(service().getSetting(QStringLiteral("allow_decimal_quantity")), QStringLiteral("true"));
}

TEST_P(SettingsControllerTest, NothingIsWrittenBeforeASuccessfulLoad) {
  // Neither value is a default, so a save that wrote defaults over them would be seen below.
  service().setSetting(QStringLiteral("store_name"), QStringLiteral("Boulangerie du Port"));
  service().setSetting(QStringLiteral("low_stock_threshold"), QStringLiteral("9"));
  // The shared server was unreachable when the till started: the load fails.
  DatabaseService unreachable(store());
  // This service has not been opened with initDb, which makes its reads fail. It shares the store
  // of the working service, so it can be opened later on the same data.
  SettingsController settings(unreachable, nullptr);
  EXPECT_NE(await([&](auto done) { settings.load(done); }), std::nullopt);
  EXPECT_FALSE(settings.isLoaded());

  // The three ways to write shop or till settings must each refuse, as each could otherwise store
  // the defaults held in memory.
  const std::function<void(SettingsController::Done)> writes[] = {
      [&](auto done) { settings.save(done); },
      [&](auto done) { settings.saveDisplay(done); },
      [&](auto done) { settings.chooseReceiptTemplate(QStringLiteral("t1"), done); },
  };
  for (const auto& write : writes) {
    // An edit before each write gives it something to store, so the refusal is not just an empty
    // save.
    settings.edit([](app::SettingsValues& v) { v.storeAddress = QStringLiteral("Rue de la Gare"); });
    EXPECT_EQ(await(write), SettingsController::notLoadedText);
  }
  EXPECT_EQ(service().getSetting(QStringLiteral("store_name")), QStringLiteral("Boulangerie du Port"));
  EXPECT_EQ(service().getSetting(QStringLiteral("store_address")), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")), std::nullopt);
  // Still 9 and not the default of 5.
  EXPECT_EQ(service().getLowStockThreshold(), 9);

  // Once the server answers, a refused write reads the settings again, and saves work.
  ASSERT_EQ(unreachable.initDb(), std::nullopt);
  // Opening the database is not enough: the controller has not read it yet, so this save is
  // refused too, but it starts the load that the next line waits for.
  EXPECT_EQ(await([&](auto done) { settings.save(done); }), SettingsController::notLoadedText);
  ASSERT_TRUE(test::waitUntil([&] { return settings.isLoaded(); }));
  EXPECT_EQ(settings.values().storeName, QStringLiteral("Boulangerie du Port"));
  EXPECT_EQ(settings.values().lowStockThreshold, 9);
  // Edited after the load has ended, since the values read would replace what was typed before.
  settings.edit([](app::SettingsValues& v) { v.storePhone = QStringLiteral("0550"); });
  EXPECT_EQ(await([&](auto done) { settings.save(done); }), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("store_phone")), QStringLiteral("0550"));
  EXPECT_EQ(service().getSetting(QStringLiteral("store_name")), QStringLiteral("Boulangerie du Port"));
  // The loads that the refused writes started end before the service they read goes.
  databaseThreads().waitForDone();
}

TEST_P(SettingsControllerTest, AShopCardIsStoredWholeOrNotAtAll) {
  SettingsController settings(service(), nullptr);
  ASSERT_EQ(await([&](auto done) { settings.load(done); }), std::nullopt);
  // The address cannot be written: the program stops in the middle of the card.
  if (isSqlite()) {
    // SQLite takes a single event per trigger, so two are needed to refuse the address whether its
    // row is new or already there. QString::arg fills in the event at both places of the text.
    for (const char* event : {"INSERT", "UPDATE"}) {
      database().executor().execute(QStringLiteral("CREATE TRIGGER refuse_address_%1 BEFORE %1 ON settings "
                                                   "WHEN NEW.key = 'store_address' BEGIN SELECT RAISE(ABORT, 'cut'); END")
                                        .arg(QLatin1String(event)));
    }
  } else {
    // The function hands back NEW for the other keys, so their rows are written as usual and only
    // the address fails.
    database().executor().execute(QStringLiteral(
        "CREATE FUNCTION refuse_address() RETURNS trigger AS $$ BEGIN IF NEW.key = 'store_address' THEN "
        "RAISE EXCEPTION 'cut'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    database().executor().execute(QStringLiteral(
        "CREATE TRIGGER refuse_address BEFORE INSERT OR UPDATE ON settings FOR EACH ROW EXECUTE FUNCTION refuse_address()"));
  }
  // The refused address is changed together with two values that could be stored alone. Finding
  // either of them afterwards would show a card written in part.
  settings.edit([](app::SettingsValues& v) {
    v.storeName = QStringLiteral("Boulangerie du Port");
    v.storeAddress = QStringLiteral("Rue de la Gare");
    v.storePhone = QStringLiteral("0550");
  });
  EXPECT_NE(await([&](auto done) { settings.save(done); }), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("store_name")), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("store_phone")), std::nullopt);

  // The obstacle is removed and nothing is edited again, so the next save can only succeed with
  // the values kept from the failed one.
  if (isSqlite()) {
    database().executor().execute(QStringLiteral("DROP TRIGGER refuse_address_INSERT"));
    database().executor().execute(QStringLiteral("DROP TRIGGER refuse_address_UPDATE"));
  } else {
    database().executor().execute(QStringLiteral("DROP TRIGGER refuse_address ON settings"));
  }
  // The failed save has left the changes waiting: the same three values are now written together.
  EXPECT_EQ(await([&](auto done) { settings.save(done); }), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("store_name")), QStringLiteral("Boulangerie du Port"));
  EXPECT_EQ(service().getSetting(QStringLiteral("store_address")), QStringLiteral("Rue de la Gare"));
}

TEST_P(SettingsControllerTest, TheThresholdAndCopiesFieldsTakeWholeNumbersOnly) {
  SettingsController settings(service(), nullptr);
  ASSERT_EQ(await([&](auto done) { settings.load(done); }), std::nullopt);
  // The cases run in order on one controller, and a refused text leaves the value of the case
  // before it. After 12, "5.5", "5,5" and "." keep 12; an empty field means 0. After the Arabic
  // digit eight, a number too large for an int and a negative one keep 8.
  const struct {
    const char16_t* typed;
    int threshold;
  } cases[] = {
      {u"12", 12}, {u"5.5", 12}, {u"5,5", 12}, {u".", 12}, {u"", 0}, {u"7", 7},
      {u"\u0668", 8}, {u"99999999999", 8}, {u"-3", 8},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    settings.typeLowStockThreshold(typed);
    EXPECT_EQ(settings.values().lowStockThreshold, c.threshold) << typed.toStdString();
  }
  // Copies have a range too: 11 and 0 are refused and leave 3. The Arabic digit two is read as 2,
  // and an empty field gives 1, not 0 as for the threshold.
  const struct {
    const char16_t* typed;
    int copies;
  } copies[] = {{u"3", 3}, {u"11", 3}, {u"0", 3}, {u"2.5", 3}, {u"\u0662", 2}, {u"", 1}};
  for (const auto& c : copies) {
    const QString typed = QString::fromUtf16(c.typed);
    settings.typeReceiptCopies(typed);
    EXPECT_EQ(settings.values().receiptCopies, c.copies) << typed.toStdString();
  }
  EXPECT_EQ(await([&](auto done) { settings.save(done); }), std::nullopt);
  // What is stored is the last accepted threshold, not the last text typed.
  EXPECT_EQ(service().getLowStockThreshold(), 8);
}

TEST_P(SettingsControllerTest, LabelTemplatesAreCheckedStoredAndKeepTheirCreationTime) {
  // No load comes first: the label template operations work without the settings being read.
  SettingsController settings(service(), nullptr);
  // The sizes left out keep their starting values, so the margin of 20 is more than half the
  // height of 30 and the template is refused.
  EXPECT_TRUE(await([&](auto done) { settings.addLabelTemplate({.name = QStringLiteral("Bad"), .margin = 20}, done); })
                  .has_value());
  // A refusal must also release the saving state, or the form would stay busy.
  EXPECT_FALSE(settings.isSavingLabelTemplate());
  EXPECT_EQ(await([&](auto done) { settings.addLabelTemplate({.name = QStringLiteral("Rayon")}, done); }),
            std::nullopt);
  ASSERT_EQ(settings.labelTemplates().size(), 1u);
  // A copy, because the update below renews the list and a reference into it could be left
  // hanging.
  const LabelTemplate added = settings.labelTemplates().front();
  EXPECT_EQ(added.widthMm, 50);
  EXPECT_EQ(added.fontSize, 10);
  EXPECT_FALSE(added.showSku);

  // The update gives the whole input again: what is not named takes its starting value, not the
  // stored one.
  EXPECT_EQ(await([&](auto done) {
              settings.updateLabelTemplate(added.id, {.name = QStringLiteral("Rayon"), .widthMm = 58, .showSku = true},
                                           done);
            }),
            std::nullopt);
  ASSERT_EQ(settings.labelTemplates().size(), 1u);
  EXPECT_EQ(settings.labelTemplates().front().widthMm, 58);
  EXPECT_TRUE(settings.labelTemplates().front().showSku);
  // The input has no creation time, so the update must carry over the stored one.
  EXPECT_EQ(settings.labelTemplates().front().createdAt, added.createdAt);

  EXPECT_EQ(await([&](auto done) { settings.deleteLabelTemplate(added.id, done); }), std::nullopt);
  EXPECT_TRUE(settings.labelTemplates().empty());
}

TEST_P(SettingsControllerTest, SyncNowNeverReportsARoundThatCouldNotRun) {
  SettingsController settings(service(), nullptr);
  // The text's first nine characters are enough to recognise it. A success would give an empty
  // string here and fail the comparison.
  EXPECT_EQ(await([&](auto done) { settings.syncNow(done); }).value_or(QString()).left(9),
            QStringLiteral("Non relie"));
  // With a token stored the first refusal no longer applies, but the controller was built with a
  // null second argument and has nothing to run the round with. It must say so rather than report
  // success.
  service().setSetting(QStringLiteral("token"), QStringLiteral("t0k"));
  EXPECT_EQ(await([&](auto done) { settings.syncNow(done); }),
            QStringLiteral("La synchronisation n'a pas pu etre lancee sur cette caisse"));
}

// Parameterised tests run only once they are instantiated, so this line is what makes the cases
// above run.
ZIVORA_ON_BOTH_ENGINES(SettingsControllerTest);

}  // namespace
}  // namespace zivora
