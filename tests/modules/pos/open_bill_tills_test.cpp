// Two tills with one open bill loaded, over the restaurant floor's repository on one database of either engine: the
// till whose copy is stale neither deletes the lines the other sent to the kitchen nor pays the bill for its old
// content; it is told, takes the bill up again with its own new lines, and then goes on.
#include <gtest/gtest.h>

#include "core/database/database_service.h"
#include "modules/tables/repositories/restaurant_repository.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::PosController;

const QString changedMessage = QStringLiteral(
    "Cette note a été modifiée sur une autre caisse : rien n’a été enregistré. La note a été rechargée, suivie des "
    "articles ajoutés sur cette caisse : vérifiez-la puis recommencez.");

class OpenBillTillsTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    enable("restaurant");
    add({.id = "a", .price = 100, .category = "plats"});
    add({.id = "b", .price = 50, .category = "plats"});
    add({.id = "c", .price = 30, .category = "plats"});
    otherDatabase = std::make_unique<DatabaseService>(store());
    ASSERT_EQ(otherDatabase->initDb(), std::nullopt);
    const auto user = [] { return std::optional<QString>("Samia"); };
    floorHere = std::make_unique<app::RestaurantRepository>(service(), *printer, user);
    floorThere = std::make_unique<app::RestaurantRepository>(*otherDatabase, *printer, user);
    floorHere->saveKitchenPrinter(std::nullopt, "Cuisine", "cuisine-80", {"plats"});
    pos = makeTill(service(), nullptr, nullptr, floorHere.get());
    other = makeTill(*otherDatabase, nullptr, nullptr, floorThere.get());
    bill = floorHere->saveTab("table", {{.productId = "a", .name = "Produit a", .quantity = 1, .unitPrice = 100, .sent = true}},
                              std::nullopt, std::nullopt, {}, std::nullopt);
    for (PosController* till : {pos.get(), other.get()}) {
      till->openTab(bill);
      settle();
      ASSERT_EQ(till->active().tabId, bill);
    }
  }

  void TearDown() override {
    settle();
    other.reset();
    floorThere.reset();
    otherDatabase.reset();
    PosTest::TearDown();
  }

  void addTo(PosController& till, const QString& productId) {
    till.addToCart(product(productId));
    settle();
  }

  // The product names of the bill's stored lines, oldest first.
  QStringList stored() const {
    QStringList names;
    const auto tab = floorHere->openTab(bill).value();
    for (const TableTabItem& item : tab.items) names << item.productName;
    return names;
  }

  static QStringList names(const PosController& till) {
    QStringList shown;
    for (const app::CartItem& item : till.cartItems()) shown << item.displayName();
    return shown;
  }

  std::unique_ptr<DatabaseService> otherDatabase;
  std::unique_ptr<app::RestaurantRepository> floorHere;
  std::unique_ptr<app::RestaurantRepository> floorThere;
  std::unique_ptr<PosController> other;
  QString bill;
};

TEST_P(OpenBillTillsTest, TwoTillsAddingToOneBillLoseNoLineAndTheSecondIsTold) {
  addTo(*pos, "b");
  addTo(*other, "c");
  ASSERT_TRUE(hold(*pos));
  EXPECT_EQ(stored(), QStringList({"Produit a", "Produit b"}));

  EXPECT_FALSE(hold(*other));
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Commande non gardée"), changedMessage));
  EXPECT_EQ(stored(), QStringList({"Produit a", "Produit b"})) << "the line the kitchen has is kept";
  EXPECT_EQ(names(*other), QStringList({"Produit a", "Produit b", "Produit c"}))
      << "the bill as stored, then the line added at this till";
  EXPECT_TRUE(other->cartItems()[2].sentToKitchen) << "the kitchen got it before the bill was refused";

  // Held again, the bill takes the line without the kitchen getting it twice.
  ASSERT_TRUE(hold(*other));
  EXPECT_EQ(stored(), QStringList({"Produit a", "Produit b", "Produit c"}));
  EXPECT_EQ(rawPrinter.jobs().size(), 2u) << "one ticket for b, one for c";
}

TEST_P(OpenBillTillsTest, PayingABillFromACopyLoadedBeforeAnotherTillAddedToItIsRefused) {
  addTo(*other, "b");
  ASSERT_TRUE(hold(*other));

  sell("cash", 100);
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Vente non enregistrée"), changedMessage));
  EXPECT_EQ(count("sales"), 0);
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {bill}), "open");
  EXPECT_EQ(names(*pos), QStringList({"Produit a", "Produit b"})) << "the bill as it now is";
  EXPECT_EQ(pos->active().total(), 150);

  sell("cash", 150);
  ASSERT_TRUE(onlySale().has_value());
  EXPECT_EQ(onlySale()->total, 150);
  EXPECT_EQ(text("SELECT status FROM table_tabs WHERE id = ?", {bill}), "paid");
}

TEST_P(OpenBillTillsTest, ADishThisTillsKitchenGotStaysSentWhenTheBillIsTakenUpAgain) {
  // A bill whose dish the kitchen has not had yet, in a second cart of both tills.
  const QString waiting = floorHere->saveTab(
      "table", {{.productId = "b", .name = "Produit b", .quantity = 1, .unitPrice = 50, .sent = false}}, std::nullopt,
      std::nullopt, {}, std::nullopt);
  for (PosController* till : {pos.get(), other.get()}) {
    till->openTab(waiting);
    settle();
    ASSERT_EQ(till->active().tabId, waiting);
  }
  // The other till adds a dish; its kitchen printer fails, so the bill keeps both unsent.
  addTo(*other, "c");
  rawPrinter.plan({printing::PrintResult::failed("paper out")});
  ASSERT_TRUE(hold(*other));

  // This till's kitchen gets the waiting dish, then the bill is refused as changed and taken up again.
  EXPECT_FALSE(hold(*pos));
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Commande non gardée"), changedMessage));
  ASSERT_EQ(names(*pos), QStringList({"Produit b", "Produit c"}));
  EXPECT_TRUE(pos->cartItems()[0].sentToKitchen) << "this till's kitchen got it";
  EXPECT_FALSE(pos->cartItems()[1].sentToKitchen);

  ASSERT_TRUE(hold(*pos));
  EXPECT_EQ(successes.back().second, QStringLiteral("\u2068Sur place\u2069 : 1 article(s) envoyé(s) en cuisine."))
      << "the new dish only, not the waiting one twice";
  EXPECT_EQ(integer("SELECT COUNT(*) FROM table_tab_items WHERE tab_id = ? AND sent_to_kitchen = ?", {waiting, true}),
            2);
}

ZIVORA_ON_BOTH_ENGINES(OpenBillTillsTest);

}  // namespace
}  // namespace zivora
