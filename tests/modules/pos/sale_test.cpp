// Completing sales on both engines: what cash, card and credit store, loyalty points earned and spent, the goods a
// cart takes back, the sync payloads byte for byte, the receipt, the messages, and a write that fails.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include "core/database/database_service.h"
#include "modules/products/repositories/product_repository.h"
#include "pos_fixture.h"
#include "support/log_capture.h"
#include "support/statement_log.h"

namespace zivora {
namespace {

using app::FidelityConfig;
using app::PaymentFigures;

// Drives a till through whole sales against a real database and checks what is left behind: stored
// rows, points, stock, sync payloads, receipts and messages. Tests fill the cart with taps,
// returns and a customer, complete the sale, then read the tables back through the service or
// plain SQL. Completion answers through callbacks, so a test that calls the till directly waits
// before it reads anything. The store, clock, recorded messages and printer come from the shared
// fixture. The later tests swap in their own printer, statement log or sync trigger to see
// threads, queries and order.
class PosSaleTest : public test::PosTest {
 protected:
  // The code the history shows for the sale: the one its message and receipt give.
  QString display(const Sale& sale) {
    // The ticket number alone is not what the screen shows: the sale's time in the shop's time
    // zone goes into the text too, so expected messages are built with the same formatter.
    return DatabaseService::formatTicketDisplay(sale.ticketNumber, sale.soldAt, service().checkedShopTimeZone());
  }
  // Takes no account of which sale or return a row belongs to, so it suits tests where the queue
  // holds a single row of that action. With no such row it gives an empty string, which fails a
  // comparison instead of crashing.
  QString payload(const QString& action) {
    return text(QStringLiteral("SELECT payload FROM sync_queue WHERE action = ?"), {action}).value_or(QString());
  }
  // The result is dereferenced unchecked, so the customer must already be stored.
  qint64 pointsOf(const QString& customerId) {
    return *integer(QStringLiteral("SELECT points FROM customers WHERE id = ?"), {customerId});
  }
  std::pair<QString, QString> told() const { return successes.empty() ? lastFailure() : successes.back(); }
};

TEST_P(PosSaleTest, CashAndCardStoreWhatThePaymentCameTo) {
  add({.id = "a", .price = 500});
  tap("a");
  tap("a");
  // The reseller's 10 % applies to the whole cart: 2 x 500 = 1000, discount 100, net 900. The sale
  // keeps the total before discount, and 1000 received leaves 100 in change.
  pos->selectCustomer(customer("r", 0, "revendeur", 10));
  sell("cash", 1000);
  std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->paymentMethod, "cash");
  EXPECT_EQ(sale->total, 1000);
  EXPECT_EQ(sale->discount, 100);
  EXPECT_EQ(sale->amountReceived, 1000);
  EXPECT_EQ(sale->amountChange, 100);
  EXPECT_EQ(sale->processedBy, "user-super_admin");
  EXPECT_EQ(sale->processedByName, "Samia");
  EXPECT_EQ(sale->reference.size(), 8);
  EXPECT_EQ(successes.back(), std::make_pair(QStringLiteral("Vente enregistrée"),
                                             "Ticket n°" + display(*sale) + " — 1000 DA (Remise: -100 DA)"));
  EXPECT_FALSE(pos->active().isBusy());
  EXPECT_FALSE(pos->active().customer) << "the cart starts again empty";

  // Clears the cash sale so that the card sale is again the only one to be found.
  database().executor().execute("DELETE FROM sales");
  tap("a");
  tap("a");
  // The customer left with the first cart, so no discount applies: the net is the full 1000, and
  // the message carries no discount part.
  const double net = pos->paymentFigures(false).netTotal();
  sell("tpe", net, false, QStringLiteral("TPE-77"));
  sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->paymentMethod, "tpe");
  EXPECT_EQ(sale->tpeReference, "TPE-77");
  EXPECT_EQ(sale->amountReceived, 1000);
  EXPECT_EQ(sale->amountChange, 0);
  EXPECT_EQ(successes.back().second, "Ticket n°" + display(*sale) + " — 1000 DA");
}

TEST_P(PosSaleTest, LoyaltyPointsAreSpentOrEarnedAsThePaymentDialogShowedThem) {
  add({.id = "a", .price = 100});
  // In the spending rows, 50 points at 2 DA give 100, 50 at 0.5 % give 25 % of 300 = 75, and 1000
  // at 2 DA would give 2000 but stop at the 300 due, with all 1000 points still taken. In the
  // earning rows, 10 units make 1000 and reach the second tier (10 + 20 = 30), while 5 units make
  // 500 and stay in the first (10 + 5 = 15).
  const struct {
    const char* what;
    const char* conversion;
    double perPoint;
    qint64 points;
    bool usePoints;
    int units;
    double discount;
    qint64 redeemed;
    qint64 earned;
    qint64 pointsAfter;
  } cases[] = {
      {"50 points at 2 DA", "amount", 2, 50, true, 3, 100, 50, 0, 0},
      {"50 points at 0.5 %", "percent", 0.5, 50, true, 3, 75, 50, 0, 0},
      {"1000 points at 2 DA, capped at the total", "amount", 2, 1000, true, 3, 300, 1000, 0, 0},
      {"points kept: the tier of 1000 earns 20", "amount", 2, 10, false, 10, 0, 0, 20, 30},
      {"the first tier holding the total wins", "amount", 2, 10, false, 5, 0, 0, 5, 15},
  };
  loyalty->setFidelityEnabled(true);
  // A tier is given as points earned, then the lowest and highest total. The spending rows come to
  // 300, inside the first tier, yet expect 0 earned: a sale that spends points earns none.
  loyalty->addTier(5, 0, 999);
  loyalty->addTier(20, 1000, 5000);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loyalty->setConversionType(QString::fromLatin1(c.conversion));
    loyalty->setPerPoint(c.perPoint);
    // Each row gets its own customer because sales pile up in the table, and the sale is later
    // found by that customer's id.
    const QString id = QStringLiteral("c%1").arg(++n);
    for (int i = 0; i < c.units; ++i) tap("a");
    pos->selectCustomer(customer(id, c.points));
    // Read before the sale, since completing it empties the cart these figures are worked out
    // from.
    const PaymentFigures shown = pos->paymentFigures(c.usePoints);
    EXPECT_EQ(shown.pointsDiscount, c.discount);
    sell("cash", shown.netTotal(), c.usePoints);
    const auto sale = sql::selectOne(database(), database().sales(), "WHERE customer_id = ?", {id});
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->discountFromPoints, c.discount);
    EXPECT_EQ(sale->discount, shown.discount());
    EXPECT_EQ(sale->total - sale->discount, shown.netTotal());
    EXPECT_EQ(sale->amountChange, 0) << "the amount the dialog asked for is what the sale needed";
    EXPECT_EQ(sale->pointsRedeemed, c.redeemed);
    EXPECT_EQ(sale->pointsEarned, c.earned);
    EXPECT_EQ(pointsOf(id), c.pointsAfter);
  }

  // A cashier without the right to give loyalty discounts spends no points.
  signIn("cashier");
  // The sale asks to use points but the cashier may not give that discount, so it is treated as an
  // ordinary one: 100 DA falls in the first tier and 40 + 5 = 45.
  tap("a");
  pos->selectCustomer(customer("no-right", 40));
  EXPECT_EQ(pos->paymentFigures(true).pointsDiscount, 0);
  sell("cash", 100, true);
  EXPECT_EQ(pointsOf("no-right"), 45);
}

TEST_P(PosSaleTest, ACartTakingGoodsBackStoresTheSaleTheReturnAndTheirPayloads) {
  add({.id = "s", .price = 500});
  add({.id = "r", .price = 300});
  tap("r");
  sell("cash", 300);
  const Sale first = onlySale().value();
  // The return below is made from this stored line, not from the catalogue, so the first sale has
  // to be complete before it is read.
  const SaleItem soldLine = service().getSaleItems(first.id).front();

  tap("s");
  tap("s");
  // -1 means not answered yet. Zero is a real answer, that nothing is left to take back, so it
  // cannot serve as the starting value.
  qint64 added = -1;
  pos->addReturnFromSaleItem(soldLine, first, pos.get(), [&](qint64 n) { added = n; });
  ASSERT_TRUE(test::waitUntil([&] { return added >= 0; }));
  EXPECT_EQ(added, 1);
  // 2 x 500 sold less 300 taken back leaves 700 to pay.
  EXPECT_EQ(pos->active().total(), 700);
  sell("cash", 700);

  const auto second = sql::selectOne(database(), database().sales(), "WHERE id <> ?", {first.id}).value();
  EXPECT_EQ(second.total, 700);
  const std::vector<SaleItem> lines = service().getSaleItems(second.id);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].quantity, 2);
  // The unit taken back is stored twice: as a negative line of the new sale, and as a return with
  // a positive quantity that points to the first sale.
  EXPECT_EQ(lines[1].quantity, -1);
  EXPECT_EQ(lines[1].subtotal, -300);
  EXPECT_EQ(stockOf("r"), 100) << "sold once, taken back once";
  EXPECT_EQ(stockOf("s"), 98);
  const std::vector<Return> returns = service().getReturns();
  ASSERT_EQ(returns.size(), 1u);
  EXPECT_EQ(returns[0].total, 300);
  EXPECT_EQ(returns[0].saleId, first.id);
  EXPECT_EQ(returns[0].reason, "Retour depuis caisse");
  const std::vector<ReturnItem> back = service().getReturnItems(returns[0].id);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].quantity, 1);
  EXPECT_EQ(integer("SELECT quantity FROM stock_movements WHERE type = 'return' AND product_id = 'r'"), 1);

  // Two sales are queued by now, so the row is picked by the sale id inside its payload. Its items
  // list only the goods sold, although its total of 700 is already lowered by the return, which is
  // sent in a payload of its own.
  EXPECT_EQ(text("SELECT payload FROM sync_queue WHERE action = 'sale' AND payload LIKE ?", {"%" + second.id + "%"}),
            R"({"ref":")" + second.id +
                R"(","items":[{"product_id":"s","variant_id":null,"quantity":2}],"total":700.0,"discount":0.0,)"
                R"("customer_id":null,"points_earned":0})");
  EXPECT_EQ(payload("return"), R"({"return_id":")" + returns[0].id +
                                   R"(","items":[{"product_id":"r","variant_id":null,"quantity":1}],"total":300.0})");
}

TEST_P(PosSaleTest, OnlyWhatIsLeftOfASaleLineIsTakenBack) {
  add({.id = "r", .price = 300});
  add({.id = "gone", .price = 80});
  for (int i = 0; i < 3; ++i) tap("r");
  tap("gone");
  sell("cash", 380);
  const Sale sale = onlySale().value();
  const std::vector<SaleItem> sold = service().getSaleItems(sale.id);
  // Stored straight through the service, so this unit counts as returned without ever having been
  // in the till's cart.
  NewReturn earlier{.returnId = "earlier", .ticketNumber = 1, .saleId = sale.id, .total = 300};
  earlier.items.push_back({.id = "earlier-1", .productId = "r", .productName = "r", .quantity = 1, .unitPrice = 300,
                           .subtotal = 300});
  service().saveReturn(earlier);
  // This unit is only in the cart, not stored. It names the original sale, which is how it counts
  // against the same line: 3 - 1 - 1 leaves one unit.
  pos->addReturnItem(product("r"), std::nullopt, 1, sale.id, sale.ticketNumber, 300);

  const auto takeBack = [&](const SaleItem& line) {
    qint64 added = -1;
    pos->addReturnFromSaleItem(line, sale, pos.get(), [&](qint64 n) { added = n; });
    EXPECT_TRUE(test::waitUntil([&] { return added >= 0; }));
    return added;
  };
  EXPECT_EQ(takeBack(sold[0]), 1) << "3 sold, 1 returned, 1 in the cart";
  EXPECT_EQ(pos->cartItems().back().quantity, -1);
  EXPECT_EQ(pos->cartItems().back().originTicketNumber, sale.ticketNumber);
  EXPECT_EQ(takeBack(sold[0]), 0);

  // A product deleted since goes back under the sale line's id and name.
  database().executor().execute("DELETE FROM products WHERE id = 'gone'");
  EXPECT_EQ(takeBack(sold[1]), 1);
  EXPECT_EQ(pos->cartItems().back().product->id, "gone");
  EXPECT_EQ(pos->cartItems().back().displayName(), "Produit gone");

  // Taking goods back needs its right: the refusal says so, and nothing is answered as left.
  signIn("cashier");
  // The first cart still holds the lines taken back above. The second one is empty, so the last
  // check can tell that nothing was added.
  pos->switchSession(1);
  std::optional<QString> refusal;
  // The refusal is checked without waiting, so it must be given before the call returns. The
  // callback for a count fails the test if it is ever run.
  pos->addReturnFromSaleItem(
      sold[0], sale, pos.get(), [](qint64) { ADD_FAILURE() << "answered"; },
      [&](const QString& reason) { refusal = reason; });
  EXPECT_EQ(refusal, app::PosController::returnsNotAllowed);
  pos->addReturnItem(product("r"), std::nullopt, 1, sale.id, sale.ticketNumber, 300);
  EXPECT_TRUE(pos->cartItems().empty());
}

// A line taken back keeps the product and variant ids of the sale line, whatever the catalogue
// deleted since: the return counts against what the line sold, and only once.
TEST_P(PosSaleTest, AVariantDeletedSinceItsSaleIsTakenBackUnderTheSaleLinesIds) {
  add({.id = "t", .variable = true});
  add({.id = "t-red", .price = 700, .parent = "t"});
  tap("t", "t-red");
  sell("cash", 700);
  const Sale sale = onlySale().value();
  // Read before the variant is deleted; from here on this line is the test's record of what was
  // sold.
  const SaleItem sold = service().getSaleItems(sale.id).front();
  app::ProductRepository(service()).deleteVariant("t-red");

  const auto takeBack = [&] {
    qint64 added = -1;
    pos->addReturnFromSaleItem(sold, sale, pos.get(), [&](qint64 n) { added = n; });
    EXPECT_TRUE(test::waitUntil([&] { return added >= 0; }));
    return added;
  };
  ASSERT_EQ(takeBack(), 1);
  const app::CartItem taken = pos->cartItems().back();
  EXPECT_EQ(taken.product->id, "t");
  ASSERT_TRUE(taken.variant);
  EXPECT_EQ(taken.variant->id, "t-red");
  EXPECT_EQ(taken.displayName(), sold.productName);
  EXPECT_EQ(takeBack(), 0) << "the unit is in the cart already";

  // The cart holds only the unit taken back, so nothing is received.
  sell("cash", 0);
  // A pair of empty strings stands for no failure at all.
  EXPECT_EQ(lastFailure(), (std::pair<QString, QString>())) << "the return is not refused";
  EXPECT_EQ(text("SELECT product_id FROM return_items"), "t");
  EXPECT_EQ(text("SELECT variant_id FROM return_items"), "t-red");
  EXPECT_EQ(text("SELECT product_name FROM return_items"), sold.productName);
  // The sale emptied the cart, so the 0 now comes from the stored return, whereas the earlier 0
  // came from the unit waiting in the cart.
  EXPECT_EQ(takeBack(), 0) << "it is returned";
}

TEST_P(PosSaleTest, ASaleOnCreditOwesTheNetTotalForThirtyDays) {
  add({.id = "a", .price = 250});
  int debtNotices = 0;
  QObject::connect(&debtRefresh, &DebtRefreshService::changed, [&] { ++debtNotices; });
  // The clock is fixed because the debt's due date is compared exactly.
  now = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
  for (int i = 0; i < 4; ++i) tap("a");
  const Customer buyer = customer("c", 7, "revendeur", 10);
  pos->selectCustomer(buyer);
  // The sale completes later, so the count of messages beforehand is what shows that a new one has
  // arrived.
  const size_t before = successes.size();
  pos->completeDebtSale();
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() > before; }));
  settle();

  const Sale sale = onlySale().value();
  EXPECT_EQ(sale.paymentMethod, "debt");
  EXPECT_EQ(sale.total, 1000);
  EXPECT_EQ(sale.discount, 100);
  EXPECT_EQ(sale.amountReceived, 0);
  EXPECT_EQ(sale.amountChange, 0);
  EXPECT_EQ(sale.pointsEarned, 0);
  EXPECT_EQ(pointsOf("c"), 7);
  const std::vector<CustomerDebt> debts = service().getCustomerDebtsForCustomer("c");
  ASSERT_EQ(debts.size(), 1u);
  // The debt is the net amount: 4 x 250 = 1000, less the reseller's 10 %, is 900. The sale itself
  // keeps 1000 and 100 separately, with nothing received.
  EXPECT_EQ(debts[0].amount, 900);
  EXPECT_EQ(debts[0].customerName, "Client c");
  EXPECT_EQ(debts[0].customerPhone, "0550c");
  EXPECT_EQ(debts[0].description, "Ticket " + display(sale));
  EXPECT_EQ(debts[0].saleReference, sale.reference);
  EXPECT_EQ(debts[0].createdBy, "user-super_admin");
  // 2592000 seconds are 30 x 24 x 3600, thirty days after the sale.
  EXPECT_EQ(debts[0].dueDate, now.addSecs(2592000));
  EXPECT_FALSE(debts[0].isPaid);
  // Unlike the payload of a cash sale, this one ends with the customer and has no points_earned
  // key.
  EXPECT_EQ(payload("sale"), R"({"ref":")" + sale.id +
                                 R"(","items":[{"product_id":"a","variant_id":null,"quantity":4}],"total":1000.0,)"
                                 R"("discount":100.0,"customer_id":"c"})");
  EXPECT_EQ(debtNotices, 1);
  EXPECT_EQ(successes.back(),
            std::make_pair(QStringLiteral("Marqué comme Dette"),
                           "Ticket n°" + display(sale) + " — 900 DA ajouté à la dette de Client c"));

  // Nothing to owe: refused with a message; without a customer nothing happens.
  pos->addReturnItem(product("a"), std::nullopt, 1, sale.id, sale.ticketNumber, 250);
  pos->selectCustomer(buyer);
  pos->completeDebtSale();
  settle();
  EXPECT_EQ(lastFailure().first, "Dette refusée");
  pos->clearCustomer();
  pos->completeDebtSale();
  settle();
  EXPECT_EQ(count("sales"), 1);
  // Still one failure: the attempt without a customer added no message, and the cart keeps its
  // line.
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_TRUE(pos->active().isBusy());
}

TEST_P(PosSaleTest, AFailedWriteStoresNothingAndKeepsTheCart) {
  add({.id = "a", .price = 200});
  loyalty->setFidelityEnabled(true);
  loyalty->setConversionType(FidelityConfig::amount);
  loyalty->setPerPoint(1);
  // A printer and the restaurant feature are set up so that a receipt or a floor ticket could come
  // out; otherwise finding none after the failure would prove nothing.
  service().setSetting("printer_name", "Caisse");
  loadProducts();
  enable("restaurant");
  tap("a");
  pos->selectCustomer(customer("c", 50));
  // With its table renamed, the queue write fails while the tables for sales, points and stock
  // still work. Those must therefore come back unchanged: no sale, 50 points and 100 in stock.
  database().executor().execute("ALTER TABLE sync_queue RENAME TO sync_queue_gone");
  test::LogCapture log;
  sell("cash", 200, true);
  // The table has to be back before the retry below, which stores the same cart.
  database().executor().execute("ALTER TABLE sync_queue_gone RENAME TO sync_queue");

  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Vente non enregistrée"),
                                            QStringLiteral("La base de données n’a rien enregistré. Vérifiez la "
                                                           "connexion puis réessayez.")));
  EXPECT_EQ(log.linesStartingWith("[POS] Sale not saved: ").size(), 1);
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(count("sales"), 0);
  EXPECT_EQ(pointsOf("c"), 50);
  EXPECT_EQ(stockOf("a"), 100);
  EXPECT_TRUE(rawPrinter.jobs().empty());
  EXPECT_TRUE(floor.tickets.empty());
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_EQ(pos->active().discount(), 0) << "the points discount stays off the cart";
  EXPECT_EQ(pos->paymentFigures(false).netTotal(), 200);

  // The points are applied afresh and only once: 200 less 50 points at 1 DA is 150. A discount
  // left on the cart by the failed attempt would show here.
  sell("cash", 150, true);
  EXPECT_EQ(onlySale()->discountFromPoints, 50);
  EXPECT_EQ(pointsOf("c"), 0);
}

TEST_P(PosSaleTest, TheReceiptPrintsWithTheSettingsTheTillLoadedAndAFailureIsTold) {
  add({.id = "a", .price = 200});
  tap("a");
  sell("cash", 200);
  EXPECT_TRUE(rawPrinter.jobs().empty()) << "no printer: no receipt and no message";
  EXPECT_TRUE(failures.empty());

  service().setSetting("printer_name", "Caisse");
  service().setSetting("receipt_copies", "2");
  service().setSetting("store_name", "Boutique Amel");
  // The till uses the printer settings it read with its products, so they take effect only after a
  // load.
  loadProducts();
  tap("a");
  sell("cash", 200);
  // Two copies are set, so one sale sends two jobs. They are waited for because printing is not
  // finished when the sale is.
  ASSERT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == 2; }));
  const auto job = rawPrinter.jobs().front();
  EXPECT_EQ(job.printerName, "Caisse");
  EXPECT_TRUE(job.data.contains("Boutique Amel"));
  EXPECT_TRUE(job.data.contains("Samia"));

  // Makes the next job fail. The sale is stored before printing, so the failure brings a message
  // and the count still reaches 3.
  rawPrinter.plan({printing::PrintResult::failed("paper out")});
  tap("a");
  sell("cash", 200);
  ASSERT_TRUE(test::waitUntil([&] { return !failures.empty(); }));
  EXPECT_EQ(lastFailure(),
            std::make_pair(QStringLiteral("Impression"),
                           QStringLiteral("Ticket non imprimé : vérifiez l'imprimante « Caisse » dans les paramètres.")));
  EXPECT_EQ(count("sales"), 3) << "the sale stays recorded";
}

// The customer waits for the receipt: it comes out once the sale is stored, whatever the screen's
// thread is busy with meanwhile, and the screen still hears how it went.
// The receipt is also in the shop's style, read with the sale: its selected template (58 mm paper, 32
// characters a line) and the online store's code.
TEST_P(PosSaleTest, TheReceiptComesOutOnceTheSaleIsStoredWithoutWaitingForTheScreen) {
  add({.id = "a", .price = 200});
  service().setSetting("printer_name", "Caisse");
  QJsonArray fields;
  for (const QJsonObject& field : printing::ReceiptPrinter::defaultReceiptFields()) fields.append(field);
  service().saveReceiptTemplate(ReceiptTemplatesCompanion::insert(
      {.id = "narrow", .name = "Étroit", .widthMm = 58,
       .fields = QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)), .createdAt = now}));
  service().setSetting("selected_receipt_template_id", "narrow");
  service().setSetting("endpoint", "https://shop.example/api");
  service().setSetting("token", "secret-token");
  service().setSetting("warehouse_code", "42");
  loadProducts();
  tap("a");
  // The failure is planned in advance to check that a result from the printing thread still
  // reaches the screen once events run again.
  rawPrinter.plan({printing::PrintResult::failed("paper out")});
  pos->completeSale("cash", std::nullopt, false, 200);
  // The screen's thread runs no event until the receipt is out.
  const QDeadlineTimer deadline(20000);
  while (rawPrinter.jobs().empty() && !deadline.hasExpired()) QThread::msleep(1);
  ASSERT_EQ(rawPrinter.jobs().size(), 1u) << "the receipt waited for the screen's thread";
  EXPECT_EQ(rawPrinter.jobs().front().printerName, "Caisse");
  const QByteArray receipt = rawPrinter.jobs().front().data;
  EXPECT_TRUE(receipt.contains("TOTAL : 200 DA"));
  // The second half matters: a longer rule also contains 32 signs in a row, so only the absence of
  // 33 shows the narrow width.
  EXPECT_TRUE(receipt.contains(QByteArray(32, '=')) && !receipt.contains(QByteArray(33, '=')));
  EXPECT_TRUE(receipt.contains("https://shop.example/company/42/store"));
  EXPECT_TRUE(successes.empty()) << "the screen has not been told yet";

  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1 && failures.size() == 1; }));
  EXPECT_EQ(successes.front().first, "Vente enregistrée");
  EXPECT_EQ(lastFailure().first, "Impression") << "a receipt that did not print is still told";
  EXPECT_TRUE(pos->active().items.empty());
}

// Notes the thread each job is sent from.
class ThreadNotingPrinter final : public printing::RawPrinter {
 public:
  printing::PrintResult send(const QString& printerName, const QByteArray& data) override {
    // Written on the thread that prints and read by the test's thread, hence the atomic member.
    sender_ = QThread::currentThreadId();
    return jobs_.send(printerName, data);
  }
  // Null until a job was sent.
  Qt::HANDLE sender() const { return sender_.load(); }

 private:
  test::RecordingRawPrinter jobs_;
  std::atomic<Qt::HANDLE> sender_ = nullptr;
};

// The shop's style is read with the sale: the printing thread only lays the receipt out and sends it,
// so it never waits for the database's connection, which a busy or stalled database would hold.
TEST_P(PosSaleTest, TheReceiptsPrintingThreadNeverWaitsForTheDatabase) {
  add({.id = "a", .price = 200});
  service().setSetting("printer_name", "Caisse");
  std::shared_ptr<test::StatementLog> log;
  // The factory wraps the real executor in a log and hands the same object to the test through the
  // captured pointer, which stays null until the service creates its executor.
  DatabaseService logged(store(), [&log](const LocalStore& local) {
    log = std::make_shared<test::StatementLog>(createExecutor(local));
    return log;
  });
  ASSERT_EQ(logged.initDb(), std::nullopt);
  ThreadNotingPrinter raw;
  printing::ReceiptPrinter itsPrinter(logged, raw);
  const std::unique_ptr<app::PosController> till = makeTill(logged, nullptr, nullptr, nullptr, &itsPrinter);
  bool loaded = false;
  till->loadProducts([&] { loaded = true; });
  ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
  till->addToCart(product("a"));
  // Drops the statements of opening and loading, so the threads listed below belong to the sale.
  log->clear();
  till->completeSale("cash", std::nullopt, false, 200);
  ASSERT_TRUE(test::waitUntil([&] { return !successes.empty() && raw.sender() != nullptr; }));
  settle();
  const std::vector<Qt::HANDLE> senders = log->threads();
  // Without this, an empty log would let the next check pass without showing anything.
  ASSERT_FALSE(senders.empty());
  EXPECT_EQ(std::count(senders.begin(), senders.end(), raw.sender()), 0)
      << "the printing thread read from the database: " << log->statements().join(" | ").toStdString();
}

// Over a shop's network each query is a trip: the product list's loads read the till's settings (the receipt's and
// the cart's) in one.
TEST_P(PosSaleTest, ALoadOfTheProductsReadsItsSettingsInOneQuery) {
  add({.id = "a", .price = 200});
  std::shared_ptr<test::StatementLog> log;
  DatabaseService logged(store(), [&log](const LocalStore& local) {
    log = std::make_shared<test::StatementLog>(createExecutor(local));
    return log;
  });
  ASSERT_EQ(logged.initDb(), std::nullopt);
  logged.getSetting(QStringLiteral("shop_name"));  // the opening's checks run at the first statement
  const std::unique_ptr<app::PosController> till = makeTill(logged);
  // The second pass shows that a reload, too, reads the settings in one query.
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    log->clear();
    bool loaded = false;
    till->loadProducts([&] { loaded = true; });
    ASSERT_TRUE(test::waitUntil([&] { return loaded; }));
    // Confirms that the load really brought the products, not just that it called back.
    ASSERT_EQ(till->allProducts().size(), 1u);
    EXPECT_EQ(log->statements().filter(QStringLiteral("FROM settings")).size(), 1)
        << log->statements().join(" | ").toStdString();
  }
}

TEST_P(PosSaleTest, OnlyTheProductsSoldAreReadAgain) {
  add({.id = "a", .price = 200});
  add({.id = "other", .price = 50});
  loadProducts();
  // Changed behind the till's back. A full reload would bring this 7 to the screen, so the 100
  // still shown at the end proves that only the sold product was read: 100 - 2 = 98.
  database().executor().execute("UPDATE products SET warehouse_stock = 7 WHERE id = 'other'");
  tap("a");
  tap("a");
  sell("cash", 400);
  ASSERT_TRUE(test::waitUntil([&] { return pos->allProducts()[0].warehouseStock == 98; }));
  EXPECT_EQ(pos->allProducts()[1].warehouseStock, 100) << "a product the sale did not touch is not read again";
}

TEST_P(PosSaleTest, NoSaleWhileTheRegisterIsClosedOrAnothersOpen) {
  add({.id = "a", .price = 200});
  app::CashRegisterService::setRequired(store(), true);
  tap("a");
  EXPECT_EQ(pos->registerGate(), app::PosController::RegisterGate::Closed);
  sell("cash", 200);
  EXPECT_EQ(lastFailure(), std::make_pair(app::PosController::closedRegisterTitle,
                                            app::PosController::closedRegisterHint));

  // Opened in the name of a cashier other than the one who signs in next, which is what makes the
  // gate refuse.
  cashRegister->open(0, app::Cashier{"someone", "Karim", "cashier"});
  signIn("cashier");
  EXPECT_EQ(pos->registerGate(), app::PosController::RegisterGate::OpenedBySomeoneElse);
  pos->completeDebtSale();
  sell("cash", 200);
  EXPECT_EQ(lastFailure(), std::make_pair(QStringLiteral("Caisse 1 est ouverte par Karim"),
                                            app::PosController::foreignRegisterHint));
  EXPECT_EQ(count("sales"), 0);

  signIn("super_admin");
  EXPECT_EQ(pos->registerGate(), app::PosController::RegisterGate::Open);
  // Nothing is tapped again: the cart filled at the start has survived the refusals and is sold
  // now.
  sell("cash", 200);
  EXPECT_EQ(count("sales"), 1);
  EXPECT_EQ(onlySale()->cashSessionId, cashRegister->current()->id);
}

// Rounds that end when the test says so.
class HeldSync : public SyncTrigger {
 public:
  // Keeps the callback instead of calling it, so a round stays unfinished until the test runs it.
  void syncAll(std::function<void()> done) override { rounds.push_back(std::move(done)); }
  SyncState state() const override { return {}; }
  QMetaObject::Connection watch(QObject*, std::function<void()>) override { return {}; }
  void requeueErrors() override {}
  std::vector<std::function<void()>> rounds;
};

TEST_P(PosSaleTest, ASaleStartsASynchronisationAndACreditSalesReceiptWaitsForIt) {
  HeldSync sync;
  pos = makeTill(service(), nullptr, &sync);
  add({.id = "a", .price = 300});
  service().setSetting("printer_name", "Caisse");
  loadProducts();
  tap("a");
  sell("cash", 300);
  // No round has been ended at this point, so a receipt that waited for one would never come.
  ASSERT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == 1; }));
  EXPECT_EQ(sync.rounds.size(), 1u) << "the cash sale's receipt did not wait for it";

  tap("a");
  pos->selectCustomer(customer("c", 0));
  pos->completeDebtSale();
  ASSERT_TRUE(test::waitUntil([&] { return sync.rounds.size() == 2; }));
  settle();
  // Still the cash sale's receipt and message only: for the credit sale both are held back, though
  // it is already stored.
  EXPECT_EQ(rawPrinter.jobs().size(), 1u);
  EXPECT_EQ(successes.size(), 1u);
  EXPECT_FALSE(pos->active().isBusy()) << "the sale is stored and the cart emptied already";
  // Ends the credit sale's round, which releases its receipt and its message.
  sync.rounds.back()();
  ASSERT_TRUE(test::waitUntil([&] { return rawPrinter.jobs().size() == 2; }));
  EXPECT_EQ(successes.back().first, "Marqué comme Dette");
}

ZIVORA_ON_BOTH_ENGINES(PosSaleTest);

}  // namespace
}  // namespace zivora
