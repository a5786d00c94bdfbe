// Reading the lines of many sales binds the sale ids as one parameter: one statement serves lists
// of every length, and any id text comes back as itself.
#include <gtest/gtest.h>

#include <QSet>

#include "core/database/table_statements.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

class SaleLinesStatementTest : public test::OpenedServiceTest {
 protected:
  // Stores one sale with exactly one line, so a test can tell how many lines to expect from the
  // number of sales it asked for. The line's id is built from the sale's, which keeps it distinct
  // as long as the sale ids are.
  void addSaleWithLine(const QString& saleId) {
    sql::insert(database(), database().sales(),
                SalesCompanion::insert({.id = saleId,
                                        .reference = QStringLiteral("REF"),
                                        .ticketNumber = 1,
                                        .total = 100.0,
                                        .discount = 0.0,
                                        .paymentMethod = QStringLiteral("cash"),
                                        .soldAt = QDateTime::currentDateTime(),
                                        .pointsEarned = 0,
                                        .pointsRedeemed = 0,
                                        .discountFromPoints = 0.0}));
    sql::insert(database(), database().saleItems(),
                SaleItemsCompanion::insert({.id = QStringLiteral("line of ") + saleId,
                                            .saleId = saleId,
                                            .productName = QStringLiteral("Café"),
                                            .quantity = 1,
                                            .unitPrice = 100.0,
                                            .subtotal = 100.0}));
  }
  // Call it on PostgreSQL only: SQLite has no such view. The view lists the statements of the
  // current session, so the count covers only the connection this query runs on.
  qint64 preparedStatements() {
    qint64 count = 0;
    database().executor().run(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"), {},
                              [&](const ResultRow& row) { count = row.integer(0); });
    return count;
  }
};

TEST_P(SaleLinesStatementTest, ReadingTheLinesOfOneToFiveHundredSalesKeepsThePreparedStatementsBounded) {
  QStringList ids;
  // One transaction spares a commit for each of the 1000 inserts.
  database().executor().transaction([&] {
    for (int i = 0; i < 500; ++i) {
      ids << QStringLiteral("sale-%1").arg(i);
      addSaleWithLine(ids.back());
    }
  });
  const qint64 before = isSqlite() ? 0 : preparedStatements();
  // Asks for the first sale, then the first two, up to all 500, so each pass brings a list length
  // not seen before.
  for (qsizetype count = 1; count <= ids.size(); ++count) {
    ASSERT_EQ(service().getSaleItemsForSales(ids.mid(0, count)).size(), size_t(count));
  }
  if (!isSqlite()) {
    // A statement text that varied with the length of the list could add up to 500 here.
    EXPECT_LE(preparedStatements() - before, 2);
  }
}

TEST_P(SaleLinesStatementTest, AnyIdTextIsMatchedAsItself) {
  // Quotes, backslashes, commas, braces, a bare NULL and outer spaces all mean something in a
  // PostgreSQL array literal, so an id put there unescaped would be split, trimmed or misread.
  const QStringList odd = {QStringLiteral("a\"b"), QStringLiteral("c\\d"), QStringLiteral("e,f"), QStringLiteral("{g}"),
                           QStringLiteral("NULL"), QStringLiteral("'h'"), QStringLiteral(""), QStringLiteral(" i ")};
  for (const QString& id : odd) addSaleWithLine(id);
  // Without this sale, a read that ignored the ids and returned every line would pass too.
  addSaleWithLine(QStringLiteral("not asked"));
  QSet<QString> found;
  for (const SaleItem& item : service().getSaleItemsForSales(odd)) found.insert(item.saleId);
  EXPECT_EQ(found, QSet<QString>(odd.begin(), odd.end()));
}

ZIVORA_ON_BOTH_ENGINES(SaleLinesStatementTest);

}  // namespace
}  // namespace zivora
