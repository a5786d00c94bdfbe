// Opening a database on both engines: creation, upgrades from the statements of older versions,
// the check of the current columns, the version record and the indexes.
#include "core/database/schema_migrator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/database/table_statements.h"
#include "old_schema.h"
#include "schema_probe.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/scratch_database.h"

namespace zivora {
namespace {

using ::zivora::testing::Engine;

struct ExpectedIndex {
  const char* name;
  const char* table;
  const char* columns;
};

const ExpectedIndex expectedIndexes[] = {
    {"idx_sales_sold_at", "sales", "(sold_at)"},
    {"idx_sales_cash_session", "sales", "(cash_session_id)"},
    {"idx_sale_items_sale", "sale_items", "(sale_id)"},
    {"idx_returns_returned_at", "returns", "(returned_at)"},
    {"idx_expenses_date", "expenses", "(expense_date)"},
    {"idx_stock_movements_product", "stock_movements", "(product_id)"},
    {"idx_rental_payments_rental", "rental_payments", "(rental_id)"},
    {"idx_cash_sessions_open", "cash_sessions", "(station, closed_at)"},
    {"idx_products_parent", "products", "(parent_id)"},
    {"idx_event_orders_due", "event_orders", "(status, due_at)"},
    {"idx_event_payments_paid", "event_order_payments", "(paid_at)"},
    {"idx_material_movements_material", "material_movements", "(material_id)"},
    {"idx_recipes_product", "product_recipes", "(product_id)"},
    {"idx_table_tab_items_tab", "table_tab_items", "(tab_id)"},
    {"idx_sales_reference", "sales", "(reference)"},
    {"idx_sales_session_sold_at", "sales", "(cash_session_id, sold_at)"},
    {"idx_returns_session_returned_at", "returns", "(cash_session_id, returned_at)"},
    {"idx_debt_payments_session", "debt_payments", "(cash_session_id, created_at)"},
    {"idx_rental_payments_session", "rental_payments", "(cash_session_id, paid_at)"},
    {"idx_event_payments_session", "event_order_payments", "(cash_session_id, paid_at)"},
    {"idx_cash_movements_session", "cash_movements", "(session_id, created_at)"},
    {"idx_users_login_code", "users", "(login_code)"},
    {"idx_customers_name", "customers", "(name, id)"},
    {"idx_customer_debts_customer", "customer_debts", "(customer_id, is_paid)"},
    {"idx_sales_sold_at_amounts", "sales", "(sold_at, id, total, payment_method, discount, discount_from_points)"},
    {"idx_sale_items_sale_product", "sale_items", "(sale_id, product_name, quantity, subtotal)"},
    {"idx_sales_sold_at_ticket", "sales", "(sold_at, ticket_number)"},
};

// A database at the current version: the version recorded, every column of the current
// definitions, and the indexes on their columns.
void expectCurrentSchema(SqlExecutor& executor) {
  EXPECT_EQ(test::storedSchemaVersion(executor), AppDatabase::schemaVersion);
  const AppDatabase schema(std::shared_ptr<SqlExecutor>(std::shared_ptr<SqlExecutor>(), &executor));
  EXPECT_EQ(test::missingCurrentColumns(executor, schema), QStringList());
  const QMap<QString, QString> indexes = test::schemaIndexes(executor);
  EXPECT_EQ(indexes.size(), qsizetype(std::size(expectedIndexes)));
  for (const ExpectedIndex& index : expectedIndexes) {
    SCOPED_TRACE(index.name);
    const QString definition = indexes.value(QLatin1String(index.name));
    EXPECT_TRUE(definition.contains(QLatin1String(index.table) + QLatin1Char(' '))) << definition.toStdString();
    EXPECT_TRUE(definition.endsWith(QLatin1String(index.columns))) << definition.toStdString();
  }
}

// The "[DB] " lines, each expected to be its note followed by a non-empty error text.
void expectNotes(const QStringList& lines, const QStringList& notes) {
  ASSERT_EQ(lines.size(), notes.size()) << lines.join(QLatin1Char('\n')).toStdString();
  for (qsizetype i = 0; i < notes.size(); ++i) {
    EXPECT_TRUE(lines[i].startsWith(notes[i]) && lines[i].size() > notes[i].size()) << lines[i].toStdString();
  }
}

// Opens the database the way the program does: a new connection whose first statement migrates.
std::shared_ptr<SqlExecutor> openMigrated(const test::ScratchDatabase& database) {
  std::shared_ptr<SqlExecutor> executor = database.connect();
  SchemaMigrator::install(*executor);
  executor->execute(QStringLiteral("SELECT 1"));
  return executor;
}

class SchemaMigratorTest : public ::testing::TestWithParam<Engine> {
 protected:
  test::ScratchDatabase database_{GetParam()};
};

TEST_P(SchemaMigratorTest, ANewDatabaseGetsEveryTableThenTheIndexes) {
  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList()) << "no upgrade step, no failed index";
}

TEST_P(SchemaMigratorTest, EveryOpeningMakesSureOfTheIndexesAndKeepsOnesOfTheSameName) {
  openMigrated(database_)->close();
  const std::shared_ptr<SqlExecutor> admin = database_.connect();
  admin->execute(QStringLiteral("DROP INDEX idx_products_parent"));
  admin->execute(QStringLiteral("DROP INDEX idx_sales_sold_at"));
  admin->execute(QStringLiteral("CREATE INDEX idx_sales_sold_at ON sales (total)"));

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> reopened = openMigrated(database_);
  const QMap<QString, QString> indexes = test::schemaIndexes(*reopened);
  EXPECT_TRUE(indexes.contains(QStringLiteral("idx_products_parent")));
  EXPECT_TRUE(indexes.value(QStringLiteral("idx_sales_sold_at")).endsWith(QStringLiteral("(total)")));
  EXPECT_EQ(test::storedSchemaVersion(*reopened), AppDatabase::schemaVersion);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList());
}

TEST_P(SchemaMigratorTest, Version26RunsOnlyTheLastStepAndNotesEachColumnThatExists) {
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, 26);
  old->execute(QStringLiteral(R"(ALTER TABLE "products" ADD COLUMN "ingredients" TEXT)"));
  old->execute(QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN "table_name" TEXT)"));
  old->close();

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  expectNotes(log.linesStartingWith(QStringLiteral("[DB] ")),
              {QStringLiteral("[DB] Note adding ingredients: "), QStringLiteral("[DB] Note adding table_name: ")});
}

TEST_P(SchemaMigratorTest, Version27KeepsTheOldestAccountOfASharedLoginCodeThenMakesCodesUnique) {
  // A database of version 27: the current tables, login codes not yet unique.
  openMigrated(database_)->close();
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  old->execute(QStringLiteral("DROP INDEX idx_users_login_code"));
  const auto addUser = [](SqlExecutor& executor, const char* id, const char* code, qint64 createdAt) {
    executor.execute(QStringLiteral(R"(INSERT INTO "users" ("id", "login_code", "name", "password_hash", "role", )"
                                R"("must_change_password", "is_active", "created_at") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                 {id, code, "Samia", "hash", "cashier", false, true, createdAt});
  };
  addUser(*old, "b", "1234", 1700000500);
  addUser(*old, "a", "1234", 1700000000);
  addUser(*old, "c", "1234", 1700000000);  // as old as "a": the smaller id keeps the code
  addUser(*old, "d", "5678", 1700000900);
  addUser(*old, "e", "", 1700000000);
  addUser(*old, "f", "", 1700000100);
  test::recordSchemaVersion(*old, 27);
  old->close();

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList());
  QMap<QString, QString> codes;
  opened->run(QStringLiteral(R"(SELECT "id", "login_code" FROM "users")"), {},
              [&](const ResultRow& row) { codes.insert(row.text(0), row.text(1)); });
  const QMap<QString, QString> expected{{"a", "1234"}, {"b", "1234-b"}, {"c", "1234-c"},
                                        {"d", "5678"}, {"e", ""},       {"f", "-f"}};
  EXPECT_EQ(codes, expected);
  EXPECT_THROW(addUser(*opened, "g", "5678", 1700001000), SqlError);
}

TEST_P(SchemaMigratorTest, AColumnStillMissingAfterTheStepsFailsTheOpeningAndChangesNothing) {
  // Built as version 24 but recorded as 26: no step adds products.subcategory_id any more.
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, 24);
  test::recordSchemaVersion(*old, 26);
  old->close();

  std::shared_ptr<SqlExecutor> opening = database_.connect();
  SchemaMigrator::install(*opening);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      opening->execute(QStringLiteral("SELECT 1"));
      ADD_FAILURE() << "the opening succeeded";
    } catch (const SqlError& error) {
      EXPECT_EQ(error.message(), QStringLiteral("The database cannot be brought to schema version %1: "
                                                "missing columns products.subcategory_id")
                                     .arg(AppDatabase::schemaVersion));
    }
  }

  const std::shared_ptr<SqlExecutor> probe = database_.connect();
  EXPECT_EQ(test::storedSchemaVersion(*probe), 26);
  EXPECT_FALSE(test::columnsOf(*probe, QStringLiteral("products")).contains(QStringLiteral("ingredients")));
  EXPECT_EQ(test::schemaIndexes(*probe).size(), 0);
}

ZIVORA_ON_BOTH_ENGINES(SchemaMigratorTest);

// SQLite refuses an index whose name a table already has (PostgreSQL only skips it).
TEST(SchemaMigratorIndexes, AFailedIndexIsNotedAndTheOpeningGoesOn) {
  const test::ScratchDatabase database(Engine::Sqlite);
  openMigrated(database)->close();
  const std::shared_ptr<SqlExecutor> admin = database.connect();
  admin->execute(QStringLiteral("DROP INDEX idx_sales_sold_at"));
  admin->execute(QStringLiteral("DROP INDEX idx_table_tab_items_tab"));
  admin->execute(QStringLiteral("CREATE TABLE idx_sales_sold_at (x TEXT)"));

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> reopened = openMigrated(database);
  expectNotes(log.linesStartingWith(QStringLiteral("[DB] ")), {QStringLiteral("[DB] Index: ")});
  EXPECT_TRUE(test::schemaIndexes(*reopened).contains(QStringLiteral("idx_table_tab_items_tab")));
}

// A database left by an older version: the version its tables are at, the version recorded (lower
// when an upgrade was interrupted before it recorded its version), and the notes expected, in
// order, from the columns that the create-all has just made.
struct UpgradeCase {
  const char* name;
  int schemaVersion;
  int recordedVersion;
  QStringList notes;
};

void PrintTo(const UpgradeCase& upgrade, std::ostream* out) { *out << upgrade.name; }

const QString stationNote = QStringLiteral("[DB] Note adding station: ");
const QString cashierNote = QStringLiteral("[DB] Note adding cashier_id: ");
const QString cashSessionNote = QStringLiteral("[DB] Note adding cash_session_id: ");

const UpgradeCase upgradeCases[] = {
    // Below 15 debt_payments and below 22 cash_sessions and rental_payments come from the create-all.
    {"from 4", 4, 4, {stationNote, cashierNote, cashSessionNote, cashSessionNote}},
    {"from 19", 19, 19, {stationNote, cashierNote, cashSessionNote}},
    {"from 19 recorded as 4", 19, 4, {stationNote, cashierNote, cashSessionNote}},
    {"from 22", 22, 22, {}},
    {"from 23", 23, 23, {}},
};

class SchemaUpgradeTest : public ::testing::TestWithParam<std::tuple<Engine, UpgradeCase>> {
 protected:
  Engine engine() const { return std::get<0>(GetParam()); }
  const UpgradeCase& upgrade() const { return std::get<1>(GetParam()); }
  test::ScratchDatabase database_{engine()};
};

TEST_P(SchemaUpgradeTest, ReachesTheCurrentVersionKeepingTheRows) {
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, upgrade().schemaVersion);
  test::recordSchemaVersion(*old, upgrade().recordedVersion);
  old->execute(QStringLiteral(R"(INSERT INTO "products" ("id", "name", "slug", "is_variable", "stock", "warehouse_stock") )"
                              R"(VALUES (?, ?, ?, ?, ?, ?))"),
               {"p1", "Café crème", "cafe-creme", false, 7, 2});
  const bool hasCashSessions = upgrade().schemaVersion >= 22;
  if (hasCashSessions) {
    old->execute(QStringLiteral(R"(INSERT INTO "cash_sessions" ("id", "number", "opened_at", "opening_float") VALUES (?, ?, ?, ?))"),
                 {"s1", 1, 1700000000, 500.0});
  }
  old->close();

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  expectNotes(log.linesStartingWith(QStringLiteral("[DB] ")), upgrade().notes);

  const AppDatabase db(opened);
  const std::optional<Product> product = sql::selectOne(db, db.products(), QStringLiteral(R"(WHERE "id" = ?)"), {"p1"});
  ASSERT_TRUE(product);
  EXPECT_EQ(product->name, QStringLiteral("Café crème"));
  EXPECT_EQ(product->stock, 7);
  EXPECT_EQ(product->type, QStringLiteral("simple"));
  EXPECT_TRUE(product->isActiveInPos);
  EXPECT_EQ(product->purchasePrice, 0.0);
  EXPECT_FALSE(product->isRentable);
  EXPECT_FALSE(product->acceptsExtras);
  EXPECT_FALSE(product->isCombo);
  if (hasCashSessions) {
    const std::optional<CashSession> session = sql::selectOne(db, db.cashSessions());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->station, QStringLiteral("Caisse 1"));
    EXPECT_EQ(session->cashierId, std::nullopt);
  }
}

std::string upgradeCaseName(const ::testing::TestParamInfo<std::tuple<Engine, UpgradeCase>>& info) {
  const std::string engine = std::get<0>(info.param) == Engine::Sqlite ? "Sqlite_" : "Postgres_";
  return engine + QString::fromLatin1(std::get<1>(info.param).name)
                      .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
                      .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Versions, SchemaUpgradeTest,
                         ::testing::Combine(::testing::Values(Engine::Sqlite, Engine::Postgres),
                                            ::testing::ValuesIn(upgradeCases)),
                         upgradeCaseName);

}  // namespace
}  // namespace zivora
