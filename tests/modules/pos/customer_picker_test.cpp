// The till's customer dialog: the search as the cashier types (literal, case-blind, limited, newest answer kept), a
// customer attached to the active cart, and the quick form that creates one: its starting phone, its refusals and the
// row it stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "modules/pos/controllers/customer_picker.h"
#include "modules/pos/views/customer_picker_dialog.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::CustomerPicker;

// Runs the picker controller, then its dialog, against five seeded customers in a real database,
// so that matching, ordering and refusals are those of the engine in use. Work started by typing
// or saving finishes later through the event loop. The tests therefore change the picker, wait on
// isSearching() or isSaving(), and only then read results, errors, the active cart or the table.
// Rows added along the way stay until the test ends, so counts are compared with one taken just
// before.
class CustomerPickerTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // A fatal assertion in the base SetUp() only leaves that function. Without this check the rows
    // below would be inserted in a fixture that is not ready.
    if (HasFatalFailure()) return;
    // Each row serves a case: two names starting with "am" in different letter case, a reseller
    // whose 12.4 % has to be rounded for display, a "%" and a "_" that SQL LIKE would read as
    // wildcards, and an accented capital.
    named("c1", "Amine Benali", "0550111111");
    named("c2", "AMEL kaci", "0661222222", "revendeur", 12.4, 0);
    named("c3", "Remise 100%", "0770333333", "individual", 0, 35);
    named("c4", "Karim_B", "0551444444");
    named("c5", "Émilie Haddad", "0552555555");
  }
  void TearDown() override {
    test::releaseScreens();
    PosTest::TearDown();
  }

  void named(const QString& id, const QString& name, const QString& phone, const QString& type = "individual",
             double pct = 0, qint64 points = 0) {
    // Writes the row directly, without going through the picker, so its refusal of a phone already
    // in use does not apply here.
    sql::insert(database(), database().customers(),
                CustomersCompanion::insert({.id = id,
                                            .name = name,
                                            .phone = phone,
                                            .customerType = type,
                                            .discountPct = pct,
                                            .points = points,
                                            .totalSpent = 0.0,
                                            .createdAt = QDateTime::currentDateTime()}));
  }

  static QStringList namesOf(const std::vector<Customer>& customers) {
    QStringList names;
    for (const Customer& customer : customers) names << customer.name;
    return names;
  }

  // The picker's results once the text typed has been searched.
  QStringList searched(CustomerPicker& picker, const QString& text) {
    // The wait relies on isSearching() being true as soon as setQuery() returns; otherwise the
    // results of the previous text could be read. A blank text has nothing to wait for.
    picker.setQuery(text);
    EXPECT_TRUE(test::waitUntil([&] { return !picker.isSearching(); }));
    return namesOf(picker.results());
  }
};

TEST_P(CustomerPickerTest, TheSearchMatchesNameOrPhoneLiterallyAndKeepsTheNewestAnswer) {
  // The last argument is the pause kept before a search starts; 0 keeps the cases quick.
  CustomerPicker picker(service(), *pos, 0);
  // "AMEL" comes before "Amine" because the order ignores case. "EMILIE h" also finds the accented
  // name. As wildcards, "%" and "_" would match all five rows and "a%l" would match "Amine
  // Benali"; taken as plain characters they find one row, one row and none.
  const struct {
    const char* text;
    QStringList names;
  } cases[] = {
      {"am", {"AMEL kaci", "Amine Benali"}},
      {"  aMi ", {"Amine Benali"}},
      {"émilie", {"Émilie Haddad"}},
      {"EMILIE h", {"Émilie Haddad"}},
      {"0661", {"AMEL kaci"}},
      {"%", {"Remise 100%"}},
      {"_", {"Karim_B"}},
      {"a%l", {}},
      {"'; DROP TABLE customers; --", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(searched(picker, QString::fromUtf8(c.text)), c.names) << c.text;

  // Five rows more than the limit, so the size below can equal it only if the list is cut. They
  // can share the phone "09" because named() inserts them directly.
  for (int i = 0; i < CustomerPicker::resultLimit + 5; ++i) {
    named(QStringLiteral("many%1").arg(i), QStringLiteral("Zed %1").arg(i, 2, 10, QLatin1Char('0')), "09");
  }
  EXPECT_EQ(searched(picker, "zed").size(), CustomerPicker::resultLimit);

  // Typed letter by letter faster than the pause: only the last text is searched and shown.
  CustomerPicker typing(service(), *pos, 150);
  // Counts only the changes that arrive with a filled list, as changed() may also report other
  // states. A search for "k" or "ka" would list "AMEL kaci" with "Karim_B" and raise the count
  // above 1.
  int shown = 0;
  QObject::connect(&typing, &CustomerPicker::changed, [&] { shown += typing.results().empty() ? 0 : 1; });
  // No events are processed between the three calls, so the pause cannot run out before the last
  // text is set.
  for (const char* text : {"k", "ka", "kar"}) typing.setQuery(text);
  ASSERT_TRUE(test::waitUntil([&] { return !typing.isSearching(); }));
  EXPECT_EQ(namesOf(typing.results()), QStringList{"Karim_B"});
  EXPECT_EQ(shown, 1);

  // Searches already running when a newer text comes: only the newest answer lands.
  CustomerPicker quick(service(), *pos, 0);
  quick.setQuery("am");
  // Lets the zero pause run out so that the search for "am" really starts. Without it "kar" would
  // just replace a text not yet searched, and no late answer would be tested.
  QCoreApplication::processEvents();
  quick.setQuery("kar");
  QCoreApplication::processEvents();
  ASSERT_TRUE(test::waitUntil([&] { return !quick.isSearching(); }));
  // Leaves time for the older answer to arrive after the newer one; if it were accepted, the two
  // "am" names would replace "Karim_B".
  settle();
  EXPECT_EQ(namesOf(quick.results()), QStringList{"Karim_B"});
  quick.setQuery("am");
  QCoreApplication::processEvents();
  quick.setQuery(" ");
  settle();
  EXPECT_TRUE(quick.results().empty()) << "a blank text empties the list, whatever answers after";
}

TEST_P(CustomerPickerTest, TheQuickFormStartsWithThePhoneWhenTheTextLooksLikeOne) {
  // A leading 0 is enough whatever follows, once the spaces around are trimmed. Without it five
  // digits are too few and six are enough, even with a letter after them.
  const struct {
    const char* text;
    const char* phone;
  } cases[] = {{"0550", "0550"}, {" 0ab ", "0ab"}, {"12345", ""}, {"123456", "123456"}, {"123456x", "123456x"},
               {"Karim", ""},    {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CustomerPicker::initialPhoneFor(c.text), QString::fromUtf8(c.phone)) << c.text;
}

TEST_P(CustomerPickerTest, TheQuickFormStoresWhatItMayAndRefusesTheRest) {
  // Each form gives type, discount, name, phone and address, in that order. The discount is kept
  // within 0 to 100: "150" becomes 100, "-5" and "dix" become 0. The stored cases use different
  // phones, since a repeated one would be refused.
  const struct {
    const char* label;
    app::QuickCustomer form;
    bool stored;
    const char* error;
    const char* type;
    double pct;
    std::optional<QString> address;
  } cases[] = {
      {"reseller with a comma", {"revendeur", "7,5", " Nadia ", " 0555000001 ", " Oran "}, true, "", "revendeur", 7.5, "Oran"},
      {"discount no number", {"revendeur", "dix", "Nadia", "0555000002", ""}, true, "", "revendeur", 0, std::nullopt},
      {"discount above 100", {"revendeur", "150", "Nadia", "0555000003", "   "}, true, "", "revendeur", 100, std::nullopt},
      {"negative discount", {"revendeur", "-5", "Nadia", "0555000004", ""}, true, "", "revendeur", 0, std::nullopt},
      {"individual ignores the discount", {"individual", "20", "Nadia", "0555000005", ""}, true, "", "individual", 0, std::nullopt},
      {"blank name", {"individual", "0", "  ", "0555000006", ""}, false, "", "", 0, std::nullopt},
      {"blank phone", {"individual", "0", "Nadia", " ", ""}, false, "", "", 0, std::nullopt},
      {"phone taken", {"individual", "0", "Nadia", "0661222222", ""}, false, "Un client existe déjà avec ce numéro: AMEL kaci",
       "", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Drops the customer attached by the previous case, so that the one read below can only come
    // from this save.
    pos->clearCustomer();
    const size_t before = sql::select(database(), database().customers()).size();
    CustomerPicker picker(service(), *pos, 0);
    bool chosen = false;
    QObject::connect(&picker, &CustomerPicker::chosen, [&] { chosen = true; });
    picker.setCreating(true);
    picker.save(c.form);
    ASSERT_TRUE(test::waitUntil([&] { return !picker.isSaving(); }));
    // A form refused at once never shows as saving, so the wait above may end immediately; this
    // leaves time for an unexpected chosen() to show up.
    settle();
    EXPECT_EQ(chosen, c.stored) << c.label;
    // No error and an empty error compare equal here: a blank name or phone is refused without a
    // message.
    EXPECT_EQ(picker.quickFormError().value_or(QString()), QString::fromUtf8(c.error)) << c.label;
    EXPECT_EQ(sql::select(database(), database().customers()).size(), before + (c.stored ? 1 : 0)) << c.label;
    if (!c.stored) continue;
    const Customer made = *pos->selectedCustomer();
    EXPECT_EQ(made.name, c.form.name.trimmed()) << c.label;
    EXPECT_EQ(made.phone, c.form.phone.trimmed()) << c.label;
    EXPECT_EQ(made.customerType, c.type) << c.label;
    EXPECT_DOUBLE_EQ(made.discountPct, c.pct) << c.label;
    EXPECT_EQ(made.address, c.address) << c.label;
    EXPECT_EQ(made.points, 0) << c.label;
    // Read again through the service, to check the stored row and not only the copy held by the
    // cart.
    EXPECT_EQ(service().getCustomer(made.id)->discountPct, c.pct) << c.label;
  }
}

TEST_P(CustomerPickerTest, TheDialogAttachesTheCustomerToTheActiveCartOrCreatesOne) {
  QWidget window;
  window.resize(900, 700);
  test::showActive(window);
  // Leaves the first cart, so that a customer attached to it instead of the active one would be
  // noticed below.
  pos->switchSession(2);
  {
    CustomerPicker picker(service(), *pos, 0);
    app::CustomerPickerDialog dialog(picker, &window);
    dialog.open();
    auto* search = dialog.findChild<QLineEdit*>();
    test::type(search, "am");
    ASSERT_TRUE(test::waitUntil([&] { return test::button(dialog, "AMEL kaci") != nullptr; }));
    // 12.4 is shown as a whole number.
    EXPECT_TRUE(test::shows(dialog, "-12%")) << "a reseller shows the discount";
    // Creating stays on offer even when the search has found someone.
    EXPECT_NE(test::button(dialog, "Créer \"am\""), nullptr);
    test::tap(test::button(dialog, "AMEL kaci"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(pos->sessions()[2].customer->id, "c2");
  EXPECT_FALSE(pos->sessions()[0].customer.has_value());
  EXPECT_DOUBLE_EQ(pos->sessions()[2].resellerDiscount, 0) << "an empty cart has no discount to take";

  CustomerPicker picker(service(), *pos, 0);
  app::CustomerPickerDialog dialog(picker, &window);
  dialog.open();
  test::type(dialog.findChild<QLineEdit*>(), "0661222222");
  ASSERT_TRUE(test::waitUntil([&] { return test::button(dialog, "AMEL kaci") != nullptr; }));
  // test::type() replaces what the field held: the search is now for this number alone, which
  // nobody has.
  test::type(dialog.findChild<QLineEdit*>(), "0699999999");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Aucun client trouvé"); }));
  test::tap(test::button(dialog, "Créer nouveau client"));
  ASSERT_TRUE(test::waitUntil([&] { return test::field(dialog, "Nom") != nullptr; }));
  // The text searched fills the name, and the phone too because it starts with 0.
  EXPECT_EQ(test::field(dialog, "Nom")->text(), "0699999999");
  EXPECT_EQ(test::field(dialog, "Téléphone")->text(), "0699999999");
  test::tap(test::button(dialog, "Annuler"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Aucun client trouvé"); })) << "back to the search";

  test::tap(test::button(dialog, "Créer nouveau client"));
  ASSERT_TRUE(test::waitUntil([&] { return test::field(dialog, "Nom") != nullptr; }));
  test::type(test::field(dialog, "Nom"), "Yacine");
  // This number belongs to "AMEL kaci", so the save is refused and the form has to stay open with
  // its contents.
  test::type(test::field(dialog, "Téléphone"), "0661222222");
  test::tap(test::button(dialog, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(dialog, "Un client existe déjà avec ce numéro: AMEL kaci"); }));
  EXPECT_EQ(test::field(dialog, "Nom")->text(), "Yacine") << "what was typed stays";
  test::type(test::field(dialog, "Téléphone"), "0699999999");
  auto* type = dialog.findChild<QComboBox*>();
  // The type is chosen along with the discount because an individual's discount is stored as 0.
  type->setCurrentIndex(type->findText("Revendeur"));
  test::type(test::field(dialog, "Remise %"), "5");
  test::tap(test::button(dialog, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return dialog.result() == QDialog::Accepted; }));
  ASSERT_TRUE(pos->active().customer.has_value());
  EXPECT_EQ(pos->active().customer->name, "Yacine");
  EXPECT_EQ(pos->active().customer->discountPct, 5);
  EXPECT_EQ(service().getCustomerByPhone("0699999999")->name, "Yacine");
}

ZIVORA_ON_BOTH_ENGINES(CustomerPickerTest);

}  // namespace
}  // namespace zivora
