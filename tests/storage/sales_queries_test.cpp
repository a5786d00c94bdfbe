// The sales and returns queries of the service: lists by period, the sales history search, the
// look-up of a sale for a return, the lines of many sales and the quantity already taken back.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/database/table_statements.h"
#include "support/one_date.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

// Inserts sales, returns and their lines directly, because the tests need exact times, numbers and
// references. Each helper fixes the columns that the queries under test do not depend on, such as
// the total of 100, and takes the others as parameters.
class SalesQueriesTest : public test::OpenedServiceTest {
 protected:
  // The seller is stored as processedByName, the column that the text search reads. Without one
  // the column gets no name.
  void addSale(const QString& id, const QString& reference, qint64 ticket, const QDateTime& soldAt,
               std::optional<QString> seller = std::nullopt) {
    sql::insert(database(), database().sales(),
                SalesCompanion::insert({.id = id,
                                        .reference = reference,
                                        .ticketNumber = ticket,
                                        .total = 100.0,
                                        .discount = 0.0,
                                        .paymentMethod = "cash",
                                        .soldAt = soldAt,
                                        .processedByName = std::move(seller),
                                        .pointsEarned = 0,
                                        .pointsRedeemed = 0,
                                        .discountFromPoints = 0.0}));
  }
  void addSaleItem(const QString& id, const QString& saleId) {
    sql::insert(
        database(), database().saleItems(),
        SaleItemsCompanion::insert(
            {.id = id, .saleId = saleId, .productName = "Café", .quantity = 1, .unitPrice = 100.0, .subtotal = 100.0}));
  }
  void addReturn(const QString& id, std::optional<QString> saleId, const QDateTime& returnedAt) {
    sql::insert(
        database(), database().returns(),
        ReturnsCompanion::insert(
            {.id = id, .ticketNumber = 1, .saleId = std::move(saleId), .total = 50.0, .returnedAt = returnedAt}));
  }
  // The variant is optional because lines with and without one are counted apart. The subtotal
  // follows the quantity, so 3 gives 300.
  void addReturnItem(const QString& id, const QString& returnId, const QString& productId,
                     std::optional<QString> variantId, qint64 quantity) {
    sql::insert(database(), database().returnItems(),
                ReturnItemsCompanion::insert({.id = id,
                                              .returnId = returnId,
                                              .productId = productId,
                                              .variantId = std::move(variantId),
                                              .productName = "Café",
                                              .quantity = quantity,
                                              .unitPrice = 100.0,
                                              .subtotal = 100.0 * double(quantity)}));
  }
};

// The service shares the fixture's store, but initDb is not called on it: an open database
// elsewhere must not make up for that.
TEST_P(SalesQueriesTest, EveryQueryNeedsAnOpenDatabase) {
  DatabaseService closed(store());
  const QDateTime now = QDateTime::currentDateTime();
  test::expectEachNeedsTheDatabase({
      [&] { closed.getAllSales(); },
      [&] { closed.getTodaySales(); },
      [&] { closed.getSalesSince(now); },
      [&] { closed.getSalesBetween(now, now); },
      [&] { closed.searchSales(QStringLiteral("ali")); },
      [&] { closed.getSaleByReference(QStringLiteral("ABCD2345")); },
      [&] { closed.getSaleByTicketNumber(1); },
      [&] { closed.findSaleByTicketOrReference(QStringLiteral("12")); },
      [&] { closed.getSaleItems(QStringLiteral("s")); },
      [&] { closed.getSaleItemsForSales({QStringLiteral("s")}); },
      [&] { closed.getReturns(); },
      [&] { closed.getReturnsBetween(now, now); },
      [&] { closed.getReturnItems(QStringLiteral("r")); },
      [&] { closed.getReturnedQuantity(QStringLiteral("s"), QStringLiteral("p"), std::nullopt); },
  });
}

// Rows are placed one second outside each bound and exactly on it, so an interval open or closed
// at the wrong end changes the lists. The expected ids also fix the order, latest first.
TEST_P(SalesQueriesTest, PeriodsIncludeTheirStartAndExcludeTheirEndButReturnsIncludeBoth) {
  const QDateTime from = at(2024, 3, 1, 0, 0, 0);
  const QDateTime to = at(2024, 3, 8, 0, 0, 0);
  addSale("before", "R0000001", 1, from.addSecs(-1));
  addSale("at-from", "R0000002", 2, from);
  addSale("inside", "R0000003", 3, at(2024, 3, 4));
  addSale("at-to", "R0000004", 4, to);
  addReturn("r-before", std::nullopt, from.addSecs(-1));
  addReturn("r-at-from", std::nullopt, from);
  addReturn("r-at-to", std::nullopt, to);
  addReturn("r-after", std::nullopt, to.addSecs(1));

  EXPECT_EQ(test::idsOf(service().getAllSales()), (QStringList{"at-to", "inside", "at-from", "before"}));
  EXPECT_EQ(test::idsOf(service().getSalesBetween(from, to)), (QStringList{"inside", "at-from"}));
  // A sale lies exactly at from, yet a period that starts and ends there is empty, because the end
  // is excluded.
  EXPECT_EQ(test::idsOf(service().getSalesBetween(from, from)), QStringList());
  EXPECT_EQ(test::idsOf(service().getSalesSince(from)), (QStringList{"at-to", "inside", "at-from"}));
  EXPECT_EQ(test::idsOf(service().getReturns()), (QStringList{"r-after", "r-at-to", "r-at-from", "r-before"}));
  // The return at the end of the period is listed here, while the sale at the same moment is not
  // listed above.
  EXPECT_EQ(test::idsOf(service().getReturnsBetween(from, to)), (QStringList{"r-at-to", "r-at-from"}));
}

// The day is the computer's own, read from its clock rather than the service's.
TEST_P(SalesQueriesTest, TodaysSalesStartAtLocalMidnightWithNoUpperBound) {
  // The date is handed in so that the rows and the query refer to the same day even when the test
  // runs around midnight. The sales are deleted first, so the block can run again with the same
  // ids.
  const QStringList today = test::readOnOneDate([this](QDate date) {
    sql::deleteWhere(database(), database().sales());
    // Qt gives the first moment of the day in local time, which is not 00:00 where a clock change
    // skips midnight.
    const QDateTime midnight = date.startOfDay();
    addSale("yesterday", "R0000001", 1, midnight.addSecs(-1));
    addSale("midnight", "R0000002", 2, midnight);
    // A sale dated two days ahead, as left by a clock that was later set back, must still be
    // listed among today's.
    addSale("clock-set-back", "R0000003", 3, date.addDays(2).startOfDay());
    return test::idsOf(service().getTodaySales());
  });
  EXPECT_EQ(today, (QStringList{"clock-set-back", "midnight"}));
}

struct SearchCase {
  const char* text;
  QStringList ids;
};

// An empty text lists all sales. Otherwise the trimmed text is tried as a whole reference, then as
// a ticket number, then as a part of a seller's name, and the first that applies decides.
TEST_P(SalesQueriesTest, SearchFindsAReferenceThenATicketNumberThenSellerNamesTakenLiterally) {
  addSale("legacy", "", 3, at(2023, 1, 10));
  addSale("ali-old", "AAAA2222", 42, at(2024, 3, 1), "Ali");
  addSale("ali-new", "BBBB3333", 42, at(2024, 3, 2), "ali baba");
  addSale("abcd", "ABCD2345", 7, at(2024, 3, 3), "Karim");
  // These three names contain the characters that have a meaning in a LIKE pattern: percent,
  // underscore and backslash. They must match as plain characters.
  addSale("percent", "CCCC4444", 8, at(2024, 3, 4), "50% Nadia");
  addSale("underscore", "DDDD5555", 9, at(2024, 3, 5), "a_b");
  addSale("backslash", "EEEE6666", 10, at(2024, 3, 6), "x\\y");
  addSale("accent", "FFFF7777", 11, at(2024, 3, 7), "Élodie");

  // Two sales have ticket 42, and a number gives the latest alone. 0x2a is read as hexadecimal, 2
  // x 16 + 10 = 42. 77 finds nothing although a reference contains it, since references match
  // whole. The twenty nines do not fit in 64 bits and must give an empty list, not an error. a%b
  // must not find a_b.
  const SearchCase cases[] = {
      {"", {"accent", "backslash", "underscore", "percent", "abcd", "ali-new", "ali-old", "legacy"}},
      {" abcd2345 ", {"abcd"}},
      {"42", {"ali-new"}},
      {" +42 ", {"ali-new"}},
      {"0x2a", {"ali-new"}},
      {"77", {}},
      {"99999999999999999999", {}},
      {"ali", {"ali-new", "ali-old"}},
      {"ALI", {"ali-new", "ali-old"}},
      {"%", {"percent"}},
      {"_", {"underscore"}},
      {"a%b", {}},
      {"\\", {"backslash"}},
      {"LODIE", {"accent"}},
      // Case and accents fold, the same on both engines.
      {"élodie", {"accent"}},
      // Blanks look up the empty reference that sales stored before references carry.
      {"   ", {"legacy"}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(test::idsOf(service().searchSales(QString::fromUtf8(c.text))), c.ids);
  }
}

// The id is "none" where no sale may be found, the text that idOf gives for an empty result.
struct LookupCase {
  const char* text;
  const char* id;
};

// Ticket number 12 exists in two years and on two days running, so each form of input has to pick
// one of several candidates.
TEST_P(SalesQueriesTest, ASaleForAReturnIsFoundByReferenceDisplayCodeOrTicketNumber) {
  addSale("12-of-2023", "HHHH2222", 12, at(2023, 3, 5, 9));
  addSale("12-of-2024", "JJJJ3333", 12, at(2024, 3, 5, 9));
  addSale("12-next-day", "KKKK4444", 12, at(2024, 3, 6, 9));
  addSale("digit-reference", "23456789", 5, at(2024, 1, 1));

  // A display code is day, month and a four-digit ticket number: 05030012 is ticket 12 of 5 March.
  // It carries no year, so the sale of 2024 wins over that of 2023. 31020012 names 31 February and
  // finds nothing. 23456789 also has eight digits but is found as a reference, and a bare 12 gives
  // the latest sale with that number.
  const LookupCase cases[] = {
      {"05030012", "12-of-2024"},
      {"  05030012 ", "12-of-2024"},
      {"06030012", "12-next-day"},
      {"12", "12-next-day"},
      {"0012", "12-next-day"},
      {"31020012", "none"},
      {"05030013", "none"},
      {"hhhh2222", "12-of-2023"},
      {"23456789", "digit-reference"},
      {"12a", "none"},
      {"99999999999999999999", "none"},
      {"", "none"},
      {"   ", "none"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(test::idOf(service().findSaleByTicketOrReference(QString::fromUtf8(c.text))), c.id);
  }
  // The direct look-up takes the reference exactly as stored. Folding the case is done by
  // findSaleByTicketOrReference, as the table above shows for the same text.
  EXPECT_EQ(test::idOf(service().getSaleByReference(QStringLiteral("hhhh2222"))), "none");
  EXPECT_EQ(test::idOf(service().getSaleByReference(QStringLiteral("HHHH2222"))), "12-of-2023");
  EXPECT_EQ(test::idOf(service().getSaleByTicketNumber(12)), "12-next-day");
  EXPECT_EQ(test::idOf(service().getSaleByTicketNumber(13)), "none");
}

// The ids are sent in groups of 500, so 1001 of them make three: 0 to 499, 500 to 999, and 1000
// alone. The test puts known sales on those borders.
TEST_P(SalesQueriesTest, LinesOfManySalesAreReadFiveHundredIdsAtATime) {
  for (const char* sale : {"a", "b", "c"}) addSale(sale, "R0000001", 1, at(2024, 3, 1));
  addSaleItem("a1", "a");
  addSaleItem("a2", "a");
  addSaleItem("b1", "b");
  addSaleItem("c1", "c");
  // b is given twice within the first group, and its line must come back once. A repeated id gives
  // its lines again only from another group.
  QStringList ids{"a", "b", "b"};
  while (ids.size() < 1001) ids << QStringLiteral("missing-%1").arg(ids.size());
  ids[500] = "a";   // again in the second chunk: its lines come again
  ids[1000] = "c";  // alone in the third chunk

  const QStringList items = test::idsOf(service().getSaleItemsForSales(ids));
  // Three lines from the first group, two from the second and one from the third. This is an
  // ASSERT because the slices and last() below rely on the size.
  ASSERT_EQ(items.size(), 6);
  // The groups come back in order, but the order of the lines inside one is not promised, so each
  // slice is sorted before it is compared.
  QStringList firstChunk = items.mid(0, 3);
  firstChunk.sort();
  EXPECT_EQ(firstChunk, (QStringList{"a1", "a2", "b1"}));
  QStringList secondChunk = items.mid(3, 2);
  secondChunk.sort();
  EXPECT_EQ(secondChunk, (QStringList{"a1", "a2"}));
  EXPECT_EQ(items.last(), "c1");

  // An empty list must give an empty result rather than a query with no ids in it.
  EXPECT_EQ(service().getSaleItemsForSales({}).size(), 0u);
  QStringList lines = test::idsOf(service().getSaleItems("a"));
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"a1", "a2"}));
}

// A quantity is the sum over all returns of one sale, held to one product and one variant.
TEST_P(SalesQueriesTest, TheReturnedQuantityAddsTheSalesReturnLinesOfThatProductAndVariant) {
  addReturn("first", "sale", at(2024, 3, 2));
  addReturn("second", "sale", at(2024, 3, 3));
  addReturn("other-sale", "another sale", at(2024, 3, 3));
  addReturnItem("i1", "first", "coffee", std::nullopt, 3);
  addReturnItem("i2", "first", "coffee", "large", 1);
  addReturnItem("i3", "second", "coffee", std::nullopt, 2);
  addReturnItem("i4", "other-sale", "coffee", std::nullopt, 7);

  // 3 from the first return and 2 from the second make 5. No variant means the lines without one,
  // so the single large coffee is not added, nor are the 7 of the other sale.
  EXPECT_EQ(service().getReturnedQuantity("sale", "coffee", std::nullopt), 5);
  EXPECT_EQ(service().getReturnedQuantity("sale", "coffee", QStringLiteral("large")), 1);
  // With no matching line the sum is 0, so a caller can subtract it from the quantity sold without
  // a special case.
  EXPECT_EQ(service().getReturnedQuantity("sale", "tea", std::nullopt), 0);
  EXPECT_EQ(service().getReturnedQuantity("sale without returns", "coffee", std::nullopt), 0);
  QStringList lines = test::idsOf(service().getReturnItems("first"));
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"i1", "i2"}));
}

// Runs the tests above once for each engine, which is what holds their text matching and date
// bounds to the same results.
ZIVORA_ON_BOTH_ENGINES(SalesQueriesTest);

}  // namespace
}  // namespace zivora
