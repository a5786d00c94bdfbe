// Two tills on one database, on both engines: a sale whose write finds its cash session, the goods left to return or
// the customer's points changed by the other till is refused with what happened, and the till reads that state again;
// a menu made cheaper on the other till is never sold below 0 DA.
#include <gtest/gtest.h>

#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "modules/catalogue/repositories/combo_repository.h"
#include "pos_fixture.h"
#include "support/log_capture.h"

namespace zivora {
namespace {

using app::PosController;
using Reason = SaleRefused::Reason;

class PosSaleRaceTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    other = std::make_unique<DatabaseService>(store());
    ASSERT_EQ(other->initDb(), std::nullopt);
  }

  void TearDown() override {
    settle();
    other.reset();
    PosTest::TearDown();
  }

  static std::pair<QString, QString> refusal(Reason reason, const QString& productName = {}) {
    return {QStringLiteral("Vente non enregistrée"), QString::fromUtf8(SaleRefused(reason, productName).what())};
  }

  // What addReturnFromSaleItem added to the till's active cart.
  static qint64 takeBack(PosController& till, const SaleItem& line, const Sale& sale) {
    qint64 added = -1;
    till.addReturnFromSaleItem(line, sale, nullptr, [&](qint64 n) { added = n; });
    EXPECT_TRUE(test::waitUntil([&] { return added >= 0; }));
    return added;
  }

  // Sells one unit of the product at this till and gives the sale and its line.
  std::pair<Sale, SaleItem> soldOne(const QString& productId) {
    tap(productId);
    sell("cash", 1000);
    const Sale sale = sql::selectOne(database(), database().sales(), "ORDER BY ticket_number DESC").value();
    return {sale, service().getSaleItems(sale.id).front()};
  }

  // The other till of the shop: its own connection to the same database.
  std::unique_ptr<DatabaseService> other;
};

TEST_P(PosSaleRaceTest, ASessionClosedAtAnotherTillTakesNothingMoreAndTheTillAsksForAnOpening) {
  add({.id = "a", .price = 200});
  app::CashRegisterService::setRequired(store(), true);
  cashRegister->open(0, std::nullopt);
  const auto [first, firstLine] = soldOne("a");
  // Every till starts as "Caisse 1": the other one shares the session and closes it.
  app::CashRegisterService otherRegister(*other, store());

  const struct {
    const char* what;
    std::function<void()> fill;
  } cases[] = {
      {"a sale", [&] { tap("a"); }},
      {"goods taken back", [&, first = first, firstLine = firstLine] { EXPECT_EQ(takeBack(*pos, firstLine, first), 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!cashRegister->current()) cashRegister->open(0, std::nullopt);
    ASSERT_TRUE(otherRegister.reload());
    otherRegister.close(std::nullopt, 0, 0, std::nullopt);
    ASSERT_EQ(pos->registerGate(), PosController::RegisterGate::Open) << "this till still holds the session";
    c.fill();
    sell("cash", 200);

    EXPECT_EQ(lastFailure(), refusal(Reason::ClosedCashSession));
    EXPECT_EQ(count("sales"), 1) << "the closed session counts what it counted";
    EXPECT_EQ(count("returns"), 0);
    EXPECT_EQ(stockOf("a"), 99);
    EXPECT_TRUE(pos->active().isBusy()) << "the cart is kept";
    EXPECT_TRUE(test::waitUntil([&] { return pos->registerGate() == PosController::RegisterGate::Closed; }));
    pos->removeFromCart(0);
  }

  // Once opened again, the cart goes into the new session.
  tap("a");
  const CashSession opened = cashRegister->open(0, std::nullopt);
  sell("cash", 200);
  EXPECT_EQ(successes.back().first, "Vente enregistrée");
  EXPECT_EQ(integer("SELECT COUNT(*) FROM sales WHERE cash_session_id = ?", {opened.id}), 1);
}

TEST_P(PosSaleRaceTest, ASoldUnitIsRefundedOnceWhicheverCartOrTillTakesItBack) {
  add({.id = "r", .price = 300});
  const auto [sold, line] = soldOne("r");
  EXPECT_EQ(takeBack(*pos, line, sold), 1);
  pos->switchSession(1);
  EXPECT_EQ(takeBack(*pos, line, sold), 0) << "the first cart holds it";
  pos->switchSession(0);
  const std::unique_ptr<PosController> otherTill = makeTill(*other);
  EXPECT_EQ(takeBack(*otherTill, line, sold), 1) << "the other till sees no stored return yet";

  sell("cash", 0);
  EXPECT_EQ(successes.back().first, "Vente enregistrée");
  const size_t told = successes.size() + failures.size();
  otherTill->completeSale("cash", std::nullopt, false, 0);
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() + failures.size() > told; }));
  settle();

  EXPECT_EQ(lastFailure(), refusal(Reason::AlreadyReturned, "Produit r"));
  EXPECT_EQ(stockOf("r"), 100) << "sold once, taken back once";
  EXPECT_EQ(count("returns"), 1);
  EXPECT_EQ(count("sales"), 2);
  EXPECT_TRUE(otherTill->active().isBusy()) << "the refused cart is kept";
}

TEST_P(PosSaleRaceTest, LinesOfTwoTicketsTakenBackInOneCartCountAgainstTheirOwnSales) {
  add({.id = "a", .price = 200});
  add({.id = "b", .price = 300});
  const auto [saleA, lineA] = soldOne("a");
  const auto [saleB, lineB] = soldOne("b");
  EXPECT_EQ(takeBack(*pos, lineA, saleA), 1);
  EXPECT_EQ(takeBack(*pos, lineB, saleB), 1);
  sell("cash", 0);
  EXPECT_EQ(successes.back().first, "Vente enregistrée");

  const std::vector<Return> returns = service().getReturns();
  ASSERT_EQ(returns.size(), 2u);
  EXPECT_NE(returns[0].ticketNumber, returns[1].ticketNumber);
  const struct {
    QString saleId;
    QString product;
    double total;
  } expected[] = {{saleA.id, "a", 200}, {saleB.id, "b", 300}};
  for (const auto& [saleId, product, total] : expected) {
    SCOPED_TRACE(product.toStdString());
    const auto taken = std::find_if(returns.begin(), returns.end(),
                                    [id = saleId](const Return& r) { return r.saleId == id; });
    ASSERT_NE(taken, returns.end());
    EXPECT_EQ(taken->total, total);
    const std::vector<ReturnItem> items = service().getReturnItems(taken->id);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].productId, product);
    EXPECT_EQ(text("SELECT payload FROM sync_queue WHERE action = 'return' AND payload LIKE ?", {"%" + taken->id + "%"}),
              R"({"return_id":")" + taken->id + R"(","items":[{"product_id":")" + product +
                  R"(","variant_id":null,"quantity":1}],"total":)" + QString::number(total, 'f', 1) + "}");
  }
  EXPECT_EQ(takeBack(*pos, lineB, saleB), 0) << "the second ticket's line went back too";
  EXPECT_EQ(stockOf("a"), 100);
  EXPECT_EQ(stockOf("b"), 100);
}

TEST_P(PosSaleRaceTest, PointsSpentAtAnotherTillAreToldAndReadAgain) {
  add({.id = "a", .price = 100});
  loyalty->setFidelityEnabled(true);
  loyalty->setConversionType(app::FidelityConfig::amount);
  loyalty->setPerPoint(1);
  tap("a");
  tap("a");
  tap("a");
  pos->selectCustomer(customer("c", 50));
  NewSale elsewhere = test::cashSale("elsewhere", {}, QStringLiteral("c"));
  elsewhere.pointsRedeemed = 50;
  other->saveSale(elsewhere);

  sell("cash", 250, true);
  EXPECT_EQ(lastFailure(), refusal(Reason::PointsSpent));
  EXPECT_EQ(count("sales"), 1);
  EXPECT_EQ(stockOf("a"), 100);
  ASSERT_TRUE(test::waitUntil([&] { return pos->selectedCustomer() && pos->selectedCustomer()->points == 0; }));
  EXPECT_EQ(pos->paymentFigures(true).pointsDiscount, 0);

  sell("cash", 300, true);
  EXPECT_EQ(successes.back().first, "Vente enregistrée");
  EXPECT_EQ(stockOf("a"), 97);
}

// A refusal or a failure of the sale's own writes is told as itself whether the raw materials of its recipes are
// consumed, in a step of their own, or not; the till reads again what it was refused on, and once the cause is gone
// the same cart is stored.
TEST_P(PosSaleRaceTest, TheSalesOwnRefusalsAreToldAsThemselvesWithRecipesOnOrOff) {
  loyalty->setFidelityEnabled(true);
  loyalty->setConversionType(app::FidelityConfig::amount);
  loyalty->setPerPoint(1);
  app::CashRegisterService otherRegister(*other, store());
  const std::pair<QString, QString> notSaved{
      QStringLiteral("Vente non enregistrée"),
      QStringLiteral("La base de données n’a rien enregistré. Vérifiez la connexion puis réessayez.")};
  // A rule of the shop's own on its products' stock, as an administrator of the database would add it.
  const QString rule = QStringLiteral("zt_stock_never_negative");
  const auto ruleOnStock = [&](bool on) {
    const QString sql =
        isSqlite() ? (on ? QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF stock ON products WHEN NEW.stock < 0 "
                                          "BEGIN SELECT RAISE(ABORT, '%1'); END")
                         : QStringLiteral("DROP TRIGGER %1"))
                   : (on ? QStringLiteral("ALTER TABLE products ADD CONSTRAINT %1 CHECK (stock >= 0) NOT VALID")
                         : QStringLiteral("ALTER TABLE products DROP CONSTRAINT %1"));
    database().executor().execute(sql.arg(rule));
  };
  const struct {
    const char* what;
    std::function<void(const QString& tag)> arrange;  // fills the cart and brings the cause about
    double received;
    bool usePoints;
    std::pair<QString, QString> told;
    QString logged;  // in the till's line on the sale not saved
    std::function<void()> readAgain;
    std::function<void()> removeCause;
  } cases[] = {
      {"points spent at another till",
       [&](const QString& tag) {
         add({.id = "p" + tag, .price = 100});
         for (int unit = 0; unit < 3; ++unit) tap("p" + tag);
         pos->selectCustomer(customer("c" + tag, 50));
         NewSale elsewhere = test::cashSale("elsewhere" + tag, {}, "c" + tag);
         elsewhere.pointsRedeemed = 50;
         other->saveSale(elsewhere);
       },
       300, true, refusal(Reason::PointsSpent), {},
       [&] {
         EXPECT_TRUE(test::waitUntil([&] { return pos->selectedCustomer() && pos->selectedCustomer()->points == 0; }));
         EXPECT_EQ(pos->paymentFigures(true).pointsDiscount, 0);
       },
       [] {}},
      {"a rule of the shop's own on the stock",
       [&](const QString& tag) {
         add({.id = "s" + tag, .price = 100, .stock = 1});
         tap("s" + tag);
         tap("s" + tag);
         ruleOnStock(true);
       },
       200, false, notSaved, rule, [] {}, [&] { ruleOnStock(false); }},
      {"a cash session closed at another till",
       [&](const QString& tag) {
         app::CashRegisterService::setRequired(store(), true);
         if (!cashRegister->current()) cashRegister->open(0, std::nullopt);
         add({.id = "r" + tag, .price = 100});
         tap("r" + tag);
         ASSERT_TRUE(otherRegister.reload());
         otherRegister.close(std::nullopt, 0, 0, std::nullopt);
       },
       100, false, refusal(Reason::ClosedCashSession), {},
       [&] { EXPECT_TRUE(test::waitUntil([&] { return pos->registerGate() == PosController::RegisterGate::Closed; })); },
       [&] { cashRegister->open(0, std::nullopt); }},
  };
  for (const bool recipes : {false, true}) {
    enable(QStringLiteral("recipes"), recipes);
    int index = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (recipes ? ", recipes on" : ", recipes off"));
      const QString tag = QStringLiteral("%1-%2").arg(recipes).arg(++index);
      c.arrange(tag);
      const qint64 sales = count("sales");
      {
        const test::LogCapture log;
        sell("cash", c.received, c.usePoints);
        EXPECT_EQ(lastFailure(), c.told);
        const QStringList lines = log.linesStartingWith(QStringLiteral("[POS] Sale not saved: "));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(c.logged)) << lines[0].toStdString();
      }
      c.readAgain();
      EXPECT_EQ(count("sales"), sales);
      EXPECT_TRUE(pos->active().isBusy()) << "the cart is kept";

      c.removeCause();
      const size_t told = successes.size();
      sell("cash", c.received, c.usePoints);
      ASSERT_EQ(successes.size(), told + 1) << lastFailure().second.toStdString();
      EXPECT_EQ(successes.back().first, "Vente enregistrée");
      EXPECT_EQ(count("sales"), sales + 1);
      EXPECT_FALSE(pos->active().isBusy());
    }
  }
}

// A menu's supplements were checked against its price when they were set; another till lowered the
// price since: the till sells no line below 0 DA.
TEST_P(PosSaleRaceTest, AMenuWhosePriceFellSinceItsSupplementsNeverSellsBelowZero) {
  add({.id = "menu", .price = 1000, .combo = true});
  add({.id = "jus", .price = 80});
  enable("combos");
  app::ComboRepository(*other).saveSteps("menu", {{QStringLiteral("Boisson"), {{QStringLiteral("jus"), -900}}}});
  other->updateProduct("menu", QStringLiteral("Produit menu"), std::nullopt, 800);
  // What the picker makes of the stored choice.
  const std::vector<app::ComboStep> steps = app::ComboRepository(service()).stepsOf("menu");
  ASSERT_EQ(steps.size(), 1u);
  prompts.comboAnswer = app::ItemCustomization(QStringLiteral("Boisson : Jus"), steps[0].choices.at(0).option.extraPrice, {{"jus", 1}});

  tap("menu");
  EXPECT_TRUE(pos->cartItems().empty());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures.front(),
            std::make_pair(QStringLiteral("Produit menu"),
                           QStringLiteral("Choix refusé : avec ses suppléments, cet article serait vendu à -100,00 DA. "
                                          "Corrigez ses suppléments dans la fiche du produit.")));
  // At 900 DA the same choice makes a free menu.
  other->updateProduct("menu", QStringLiteral("Produit menu"), std::nullopt, 900);
  tap("menu");
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_EQ(pos->cartItems()[0].unitPrice, 0);
  EXPECT_EQ(failures.size(), 1u);
}

ZIVORA_ON_BOTH_ENGINES(PosSaleRaceTest);

// An administrator drops the temporary schema of the till's session on the server, and with it the function that the
// sale's guarded writes call: the next sale is stored all the same, with the recipes' step or without.
class PosGuardDroppedTest : public PosSaleRaceTest {};

TEST_P(PosGuardDroppedTest, TheNextSaleIsStored) {
  add({.id = "a", .price = 100});
  for (const bool recipes : {false, true}) {
    SCOPED_TRACE(recipes ? "recipes on" : "recipes off");
    enable(QStringLiteral("recipes"), recipes);
    const std::optional<QString> schema =
        text(QStringLiteral("SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema()"));
    ASSERT_TRUE(schema.has_value());
    other->db()->executor().execute(QStringLiteral("DROP FUNCTION %1.zv_guard(boolean)").arg(*schema));

    tap("a");
    const qint64 sales = count("sales");
    const size_t told = successes.size();
    sell("cash", 100);
    ASSERT_EQ(successes.size(), told + 1) << lastFailure().second.toStdString();
    EXPECT_EQ(successes.back().first, "Vente enregistrée");
    EXPECT_EQ(count("sales"), sales + 1);
  }
}

// The guard function lives in the server's temporary schema of the session.
INSTANTIATE_TEST_SUITE_P(Postgres, PosGuardDroppedTest, ::testing::Values(::zivora::testing::Engine::Postgres),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
