// A database upgraded from an older version keeps money to the centime and moments past 2038 on
// both engines: on PostgreSQL the opening widens the single-precision and 32-bit columns that the
// older versions made, and refuses a column whose type cannot hold its values.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/migration_steps.h"
#include "support/old_schema.h"
#include "support/printers.h"
#include "support/sale_writes_support.h"
#include "support/service_fixture.h"

namespace zivora {
namespace {

class UpgradedTypesTest : public test::ServiceTest {
 protected:
  // Opens the database through the service, then stores and reads back amounts and a moment that
  // only wide columns keep.
  void expectMoneyAndMomentsKept() {
    ASSERT_EQ(service().initDb(), std::nullopt);
    NewSale sale = test::cashSale(QStringLiteral("s1"), {test::line(std::nullopt, 1)});
    sale.total = 250000.01;
    service().saveSale(sale);
    EXPECT_EQ(service().getAllSales().at(0).total, 250000.01);

    const QDateTime due(QDate(2040, 1, 1), QTime(12, 0));
    service().saveCustomerDebt(CustomerDebtsCompanion::insert({.id = QStringLiteral("d1"),
                                                               .customerId = QStringLiteral("c1"),
                                                               .customerName = QStringLiteral("Karim"),
                                                               .amount = 199999.99,
                                                               .isPaid = false,
                                                               .dueDate = due,
                                                               .createdAt = QDateTime::currentDateTime()}));
    service().payDebt(QStringLiteral("customer"), QStringLiteral("d1"), QStringLiteral("u1"), QStringLiteral("Samia"),
                      199999.99);
    const CustomerDebt debt = service().getCustomerDebts(false).at(0);
    EXPECT_TRUE(debt.isPaid);
    EXPECT_EQ(debt.paidAmount, 199999.99);
    EXPECT_EQ(debt.dueDate, due);
  }
  // The engine's type of a column (PostgreSQL).
  QString typeOf(const char* table, const char* column) {
    QString type;
    connectDirectly()->run(QStringLiteral("SELECT data_type FROM information_schema.columns "
                                          "WHERE table_schema = current_schema() AND table_name = ? AND column_name = ?"),
                           std::vector<SqlValue>{QString::fromLatin1(table), QString::fromLatin1(column)},
                           [&](const ResultRow& row) { type = row.text(0); });
    return type;
  }
};

TEST_P(UpgradedTypesTest, ADatabaseOfAnOlderVersionKeepsMoneyToTheCentimeAndMomentsPast2038) {
  test::buildOldSchema(*connectDirectly(), 19);
  expectMoneyAndMomentsKept();
  if (!isSqlite()) {
    EXPECT_EQ(typeOf("sales", "total"), QStringLiteral("double precision"));
    EXPECT_EQ(typeOf("customer_debts", "paid_amount"), QStringLiteral("double precision"));
    EXPECT_EQ(typeOf("customer_debts", "due_date"), QStringLiteral("bigint"));
  }
}

TEST_P(UpgradedTypesTest, TheRawStepsAddRealColumnsInDoublePrecisionOnPostgresql) {
  for (const RawStep& step : rawSteps()) {
    for (const RawStatement& statement : step.statements) {
      const QString postgres = statement.sql(SqlDialect::Postgres);
      EXPECT_FALSE(postgres.contains(QStringLiteral(" REAL"))) << postgres.toStdString();
    }
  }
  const auto below14 = std::ranges::find_if(rawSteps(), [](const RawStep& step) { return step.below == 14; });
  ASSERT_NE(below14, rawSteps().end());
  const RawStatement& paidAmount = below14->statements.at(0);
  EXPECT_EQ(paidAmount.sql(SqlDialect::Postgres),
            QStringLiteral(R"(ALTER TABLE "customer_debts" ADD COLUMN IF NOT EXISTS "paid_amount" DOUBLE PRECISION NOT NULL DEFAULT 0)"));
  EXPECT_EQ(paidAmount.sql(SqlDialect::Sqlite),
            QStringLiteral(R"(ALTER TABLE "customer_debts" ADD COLUMN "paid_amount" REAL NOT NULL DEFAULT 0)"));
}

ZIVORA_ON_BOTH_ENGINES(UpgradedTypesTest);

// Databases that older versions of the program had already brought to the current version, with
// the narrow columns of their upgrades.
class NarrowColumnsTest : public UpgradedTypesTest {
 protected:
  void openCurrentThen(std::initializer_list<const char*> alterations) {
    ASSERT_EQ(service().initDb(), std::nullopt);
    service().getSetting(QStringLiteral("shop_name"));
    const std::shared_ptr<SqlExecutor> admin = connectDirectly();
    for (const char* sql : alterations) admin->execute(QString::fromLatin1(sql));
  }
};

TEST_P(NarrowColumnsTest, AreWidenedAtTheNextOpening) {
  openCurrentThen({"ALTER TABLE sales ALTER COLUMN total TYPE real",
                   "ALTER TABLE customer_debts ALTER COLUMN amount TYPE real, ALTER COLUMN paid_amount TYPE real, "
                   "ALTER COLUMN due_date TYPE integer",
                   "ALTER TABLE debt_payments ALTER COLUMN created_at TYPE text"});
  expectMoneyAndMomentsKept();
  EXPECT_EQ(typeOf("customer_debts", "amount"), QStringLiteral("double precision"));
  EXPECT_EQ(typeOf("debt_payments", "created_at"), QStringLiteral("bigint"));
}

TEST_P(NarrowColumnsTest, AColumnOfATypeThatCannotHoldItsValuesFailsTheOpening) {
  openCurrentThen({"ALTER TABLE sales ALTER COLUMN total TYPE real", "ALTER TABLE sales ALTER COLUMN discount TYPE text"});
  ASSERT_EQ(service().initDb(), std::nullopt);
  try {
    service().getAllSales();
    ADD_FAILURE() << "the database opened with a text column for amounts";
  } catch (const SqlError& error) {
    EXPECT_TRUE(error.message().endsWith(QStringLiteral("colonnes d'un autre type sales.discount (text)"))) << error.what();
  }
  EXPECT_EQ(typeOf("sales", "total"), QStringLiteral("real")) << "the failed opening changed nothing";
}

INSTANTIATE_TEST_SUITE_P(Postgres, NarrowColumnsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
