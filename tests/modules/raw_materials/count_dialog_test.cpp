// The amounts of the raw materials screens as a table, and the count dialog driven by its field and buttons: it
// corrects the stock before it closes, and keeps what was typed when it cannot.
#include <gtest/gtest.h>

#include "core/services/service_container.h"
#include "modules/raw_materials/controllers/material_amount.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/count_dialog.h"
#include "raw_material_fixture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::MaterialAmount;

// Each text is read and compared with an optional, so refused input must give nullopt and not 0.
// Plain, no-break (U+00A0) and narrow no-break (U+202F) spaces all pass as group separators, comma
// and point both as the decimal sign, while the second comma in "1,2,3" makes the whole text
// invalid.
TEST(MaterialAmountTest, ReadsFrenchDigitsGroupedOrNotAndWritesThemBack) {
  const struct {
    const char16_t* text;
    std::optional<double> read;
  } readings[] = {
      {u"1 250,75", 1250.75},  {u"1\u202F250,75", 1250.75}, {u"1\u00A0250,75", 1250.75}, {u"12,5", 12.5},
      {u"12.5", 12.5},         {u"-3", -3.0},               {u" 7 ", 7.0},                {u"", std::nullopt},
      {u"abc", std::nullopt},  {u"1,2,3", std::nullopt},
  };
  for (const auto& reading : readings) {
    SCOPED_TRACE(QString::fromUtf16(reading.text).toStdString());
    EXPECT_EQ(MaterialAmount::read(QString::fromUtf16(reading.text)), reading.read);
  }
  // 1500 is expected without a separator although 1250.75 gets U+202F, and 1e-7 has to come out in
  // plain decimals, not in exponent form.
  const struct {
    double value;
    const char16_t* text;
  } writings[] = {{1500, u"1500"},          {2.5, u"2,5"},        {0, u"0"},
                  {-4, u"-4"},              {1250.75, u"1\u202F250,75"}, {0.125, u"0,125"},
                  {12.3456, u"12,3456"},    {1e-7, u"0,0000001"}};
  for (const auto& writing : writings) {
    SCOPED_TRACE(writing.value);
    EXPECT_EQ(MaterialAmount::text(writing.value), QString::fromUtf16(writing.text));
    // The comparison is exact, without a tolerance, so the text has to carry enough decimals to
    // give the same double again.
    EXPECT_EQ(MaterialAmount::read(MaterialAmount::text(writing.value)), writing.value) << "what is shown reads back";
  }
}

class CountDialogTest : public test::RawMaterialTest {
 protected:
  // The dialog was built on the controller and the controller on the service, so they go in the
  // reverse order, before the base fixture closes what they use.
  void TearDown() override {
    dialog.reset();
    controller.reset();
    test::releaseScreens();
    RawMaterialTest::TearDown();
  }
  // The controller is made at the first call and shared by later dialogs of the test. Each call
  // replaces the previous dialog with one built from the row as it is stored at that moment.
  void open(const QString& materialId) {
    if (!controller) controller = std::make_unique<app::RawMaterialsController>(service(), [] { return QStringLiteral("Amina"); });
    dialog = std::make_unique<app::CountDialog>(*controller, stored(materialId));
    test::showActive(*dialog);
  }
  // Replaces the whole text of the field and presses the button, without waiting for the outcome.
  // Callers that expect a write wait for the dialog themselves.
  void count(const QString& text) {
    test::field(*dialog, QStringLiteral("Quantité comptée"))->setText(text);
    test::tap(test::button(*dialog, QStringLiteral("Corriger le stock")));
  }

  std::unique_ptr<app::RawMaterialsController> controller;
  std::unique_ptr<app::CountDialog> dialog;
};

TEST_P(CountDialogTest, CorrectsTheStockBeforeClosing) {
  const QString flour = material(QStringLiteral("Farine"), 12.5);
  open(flour);
  EXPECT_EQ(test::field(*dialog, QStringLiteral("Quantité comptée"))->text(), QStringLiteral("12,5"));
  // Text that is not a number is refused at once: the dialog stays open with its message, and the
  // same dialog then takes the valid count.
  count(QStringLiteral("abc"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(test::shows(*dialog, app::CountDialog::kNoQuantity));

  count(QStringLiteral("10"));
  ASSERT_TRUE(test::waitUntil([&] { return !dialog->isVisible(); }));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(stored(flour).stock, 10.0);
  // The initial 12.5 is one movement and the correction down to 10 is the second.
  EXPECT_EQ(movementsOf(flour).size(), 2u);
}

TEST_P(CountDialogTest, AnUnchangedCountWritesNothingAndAFailedOneKeepsTheDialog) {
  // The field is confirmed untouched. If 2.3456 were shown rounded, the count read back would
  // differ from the stock and write a second movement.
  for (const double stock : {1500.0, 0.125, 2.3456}) {
    SCOPED_TRACE(stock);
    const QString counted = material(QStringLiteral("Stock %1").arg(stock), stock);
    open(counted);
    test::tap(test::button(*dialog, QStringLiteral("Corriger le stock")));
    ASSERT_TRUE(test::waitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(movementsOf(counted).size(), 1u) << "only the initial stock";
    EXPECT_EQ(stored(counted).stock, stock);
  }
  const QString sugar = material(QStringLiteral("Sucre"), 1500);
  open(sugar);
  EXPECT_EQ(test::field(*dialog, QStringLiteral("Quantité comptée"))->text(), QStringLiteral("1500"));

  open(sugar);
  // With the movements table renamed, the correction cannot record its movement. The stock must
  // then still read 1500, so the two writes have to succeed or fail together.
  database().executor().execute(QStringLiteral("ALTER TABLE material_movements RENAME TO material_movements_away"));
  count(QStringLiteral("1 400,5"));
  // The failed attempt has to be over before the table gets its name back, otherwise the write
  // could still succeed.
  ASSERT_TRUE(test::waitUntil([&] { return test::button(*dialog, QStringLiteral("Corriger le stock"))->isEnabled(); }));
  database().executor().execute(QStringLiteral("ALTER TABLE material_movements_away RENAME TO material_movements"));
  EXPECT_TRUE(dialog->isVisible());
  // The text stays exactly as typed, space included, and is not rewritten in the display format.
  EXPECT_EQ(test::field(*dialog, QStringLiteral("Quantité comptée"))->text(), QStringLiteral("1 400,5"));
  EXPECT_DOUBLE_EQ(stored(sugar).stock, 1500.0);
}

ZIVORA_ON_BOTH_ENGINES(CountDialogTest);

}  // namespace
}  // namespace zivora
