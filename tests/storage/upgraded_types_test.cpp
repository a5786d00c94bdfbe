// A database upgraded from an older version keeps money to the centime and moments past 2038 on
// both engines: on PostgreSQL the opening widens the single-precision and 32-bit columns that the
// older versions made, and refuses a column whose type cannot hold its values. Every value reads
// after the upgrade as it read before: an amount kept in single precision, a moment written as
// text.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "core/database/app_database.h"
#include "core/database/migration_steps.h"
#include "core/database/opening_refused.h"
#include "core/database/table_statements.h"
#include "core/services/platform_paths.h"
#include "support/old_schema.h"
#include "support/pinned_time_zone.h"
#include "support/printers.h"
#include "support/sale_writes_support.h"
#include "support/schema_probe.h"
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

TEST_P(UpgradedTypesTest, AMomentWrittenAsTextBecomesTheMomentItNames) {
  const test::PinnedTimeZone zone("Africa/Algiers");
  const QDateTime localTen(QDate(2024, 3, 1), QTime(10, 0));
  const QDateTime utcTen(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
  const struct {
    const char* id;
    const char* written;
    QDateTime read;
  } moments[] = {
      {"local", "2024-03-01 10:00:00", localTen},
      {"iso", "2024-03-01T10:00:00", localTen},
      {"utc", "2024-03-01T10:00:00Z", utcTen},
      {"seconds", "1700000100", QDateTime::fromSecsSinceEpoch(1700000100)},
  };
  const std::shared_ptr<SqlExecutor> old = connectDirectly();
  test::buildOldSchema(*old, 19);
  for (const auto& moment : moments) {
    // A text column on both engines since the raw step that made the table.
    old->execute(QStringLiteral(R"(INSERT INTO "debt_payments" ("id", "debt_type", "debt_id", "amount", "created_at") )"
                                R"(VALUES (?, ?, ?, ?, ?))"),
                 {moment.id, "customer", "d1", 10.0, moment.written});
    // SQLite keeps a text that is no number as text in a column declared INTEGER, as a hand edit or
    // an import leaves it.
    if (isSqlite()) {
      old->execute(QStringLiteral(R"(INSERT INTO "sales" ("id", "ticket_number", "total", "discount", "payment_method", )"
                                  R"("sold_at") VALUES (?, ?, ?, ?, ?, ?))"),
                   {moment.id, 1, 100.0, 0.0, "cash", moment.written});
    }
  }
  old->close();

  ASSERT_EQ(service().initDb(), std::nullopt);
  const std::shared_ptr<AppDatabase> db = service().db();
  QMap<QString, QDateTime> payments;
  for (const DebtPayment& payment : sql::select(*db, db->debtPayments())) payments.insert(payment.id, payment.createdAt);
  QMap<QString, QDateTime> sales;
  for (const Sale& sale : service().getAllSales()) sales.insert(sale.id, sale.soldAt);
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.written);
    EXPECT_EQ(payments.value(QLatin1String(moment.id)).toSecsSinceEpoch(), moment.read.toSecsSinceEpoch());
    if (isSqlite()) {
      EXPECT_EQ(sales.value(QLatin1String(moment.id)).toSecsSinceEpoch(), moment.read.toSecsSinceEpoch());
    }
  }
}

ZIVORA_ON_BOTH_ENGINES(UpgradedTypesTest);

// Text in a SQLite column of whole numbers that is neither a number nor a moment: the opening names
// the column and the value, and the database stays as it was.
class UnreadableWholeNumbersTest : public UpgradedTypesTest {};

TEST_P(UnreadableWholeNumbersTest, AreRefusedWithTheirColumnAndValue) {
  const struct {
    const char* column;
    const char* value;
  } cases[] = {{"sold_at", "hier"}, {"ticket_number", "douze"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    {
      const std::shared_ptr<SqlExecutor> old = connectDirectly();
      test::buildOldSchema(*old, 19);
      const SqlValue value = QString::fromLatin1(c.value);
      old->execute(QStringLiteral(R"(INSERT INTO "sales" ("id", "ticket_number", "total", "discount", "payment_method", )"
                                  R"("sold_at") VALUES ('s1', 7, 100.0, 0.0, 'cash', 1700000000))"));
      old->run(QStringLiteral(R"(UPDATE "sales" SET "%1" = ?)").arg(QLatin1String(c.column)), std::span(&value, 1));
      old->close();
    }
    const QMap<QString, QString> before = test::columnTypes(*connectDirectly());

    ASSERT_EQ(service().initDb(), std::nullopt);
    try {
      service().getAllSales();
      ADD_FAILURE() << "the opening read the text as a whole number";
    } catch (const std::exception& error) {
      EXPECT_EQ(QString::fromUtf8(error.what()),
                QStringLiteral("La base de données ne peut pas être mise à jour vers la version %1 du schéma : "
                               "la colonne sales.%2 contient une valeur illisible : « %3 »")
                    .arg(AppDatabase::schemaVersion)
                    .arg(QLatin1String(c.column), QLatin1String(c.value)));
    }
    service().db()->executor().close();
    EXPECT_EQ(test::columnTypes(*connectDirectly()), before);
    QString stored;
    connectDirectly()->run(QStringLiteral(R"(SELECT "%1" FROM "sales")").arg(QLatin1String(c.column)), {},
                           [&](const ResultRow& row) { stored = row.text(0); });
    EXPECT_EQ(stored, QLatin1String(c.value));
    // The next case starts from a file of its own.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      QFile::remove(PlatformPaths::localDatabaseFile() + suffix);
    }
  }
}

// Only SQLite keeps a text in a column of whole numbers.
INSTANTIATE_TEST_SUITE_P(Sqlite, UnreadableWholeNumbersTest, ::testing::Values(testing::Engine::Sqlite),
                         testing::engineName);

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
  } catch (const OpeningRefused& error) {
    EXPECT_TRUE(error.message().endsWith(QStringLiteral("colonnes d'un autre type sales.discount (text)"))) << error.what();
  }
  EXPECT_EQ(typeOf("sales", "total"), QStringLiteral("real")) << "the failed opening changed nothing";
}

TEST_P(NarrowColumnsTest, SinglePrecisionAmountsReadAsBeforeOnceWidened) {
  openCurrentThen({"ALTER TABLE sales ALTER COLUMN total TYPE real, ALTER COLUMN discount TYPE real",
                   "ALTER TABLE products ALTER COLUMN price TYPE real"});
  const std::shared_ptr<SqlExecutor> admin = connectDirectly();
  const double amounts[] = {19.99, 149.99, 0.1, 1234.56, 99999.99};
  for (std::size_t i = 0; i < std::size(amounts); ++i) {
    const QString id = QStringLiteral("s%1").arg(i);
    admin->execute(QStringLiteral(R"(INSERT INTO "sales" ("id", "reference", "ticket_number", "total", "discount", )"
                                  R"("payment_method", "sold_at", "points_earned", "points_redeemed", )"
                                  R"("discount_from_points", "synced") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                   {id, id, 1, amounts[i], amounts[i], "cash", qint64(1709283600), 0, 0, 0.0, false});
  }
  admin->execute(QStringLiteral(R"(INSERT INTO "products" ("id", "type", "name", "slug", "price", "is_variable", "stock", )"
                                R"("warehouse_stock") VALUES ('p1', 'simple', 'Limonade', 'limonade', 149.99, false, 1, 1))"));
  // A server that prints reals rounded to six digits (99999.99 as 100000) to every new session.
  admin->execute(QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET extra_float_digits = 0', "
                                "current_database()); END $$"));

  ASSERT_EQ(service().initDb(), std::nullopt);
  QMap<QString, std::pair<double, double>> read;
  for (const Sale& sale : service().getAllSales()) read.insert(sale.id, {sale.total, sale.discount});
  for (std::size_t i = 0; i < std::size(amounts); ++i) {
    SCOPED_TRACE(amounts[i]);
    EXPECT_EQ(read.value(QStringLiteral("s%1").arg(i)), std::pair(amounts[i], amounts[i]));
  }
  EXPECT_EQ(service().getProduct(QStringLiteral("p1"))->price, std::optional(149.99));
  EXPECT_EQ(typeOf("sales", "total"), QStringLiteral("double precision"));
}

INSTANTIATE_TEST_SUITE_P(Postgres, NarrowColumnsTest, ::testing::Values(testing::Engine::Postgres),
                         testing::engineName);

}  // namespace
}  // namespace zivora
