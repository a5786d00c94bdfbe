// Opening a database on both engines: creation, upgrades from the statements of older versions,
// the check of the current columns, the version record and the indexes.
#include "core/database/schema_migrator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <map>

#include "core/database/login_code_changes.h"
#include "core/database/opening_refused.h"
#include "core/database/table_statements.h"
#include "support/old_schema.h"
#include "support/schema_probe.h"
#include "support/log_capture.h"
#include "support/printers.h"
#include "support/scratch_database.h"

namespace zivora {
namespace {

using ::zivora::testing::Engine;

// The check wants the table name followed by a space and the columns as the very end of the
// definition. So columns holds the whole parenthesised list, in index order and with ", " between
// the names.
struct ExpectedIndex {
  const char* name;
  const char* table;
  const char* columns;
};

// The number of rows is compared with the number of indexes found in the database, so a new index
// in the schema needs a row here as well. Names must be unique: the indexes are read into a map by
// name, and a name listed twice would make this list longer than the map.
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
    {"idx_customer_debts_sale_reference", "customer_debts", "(sale_reference)"},
    {"idx_sales_sold_at_amounts", "sales", "(sold_at, id, total, payment_method, discount, discount_from_points)"},
    {"idx_sale_items_sale_product", "sale_items", "(sale_id, product_name, quantity, subtotal)"},
    {"idx_sales_sold_at_ticket", "sales", "(sold_at, ticket_number)"},
};

// A database at the current version: the version recorded, every column of the current
// definitions, and the indexes on their columns.
void expectCurrentSchema(SqlExecutor& executor) {
  EXPECT_EQ(test::storedSchemaVersion(executor), AppDatabase::schemaVersion);
  // The aliasing constructor with an empty owner gives a shared_ptr that points to the executor
  // and never deletes it. The schema object may therefore not outlive the caller's reference,
  // which holds here because it is local to the function.
  const AppDatabase schema(std::shared_ptr<SqlExecutor>(std::shared_ptr<SqlExecutor>(), &executor));
  EXPECT_EQ(test::missingCurrentColumns(executor, schema), QStringList());
  const QMap<QString, QString> indexes = test::schemaIndexes(executor);
  // The count catches an index that is in the database but not in the list. The loop catches the
  // opposite: a name that is absent gives an empty definition, and both of its expectations fail.
  EXPECT_EQ(indexes.size(), qsizetype(std::size(expectedIndexes)));
  for (const ExpectedIndex& index : expectedIndexes) {
    SCOPED_TRACE(index.name);
    const QString definition = indexes.value(QLatin1String(index.name));
    // The space after the table name keeps the index name from satisfying the check. In a text
    // such as "CREATE INDEX idx_sales_sold_at ON sales (sold_at)", only the table is "sales"
    // followed by a space.
    EXPECT_TRUE(definition.contains(QLatin1String(index.table) + QLatin1Char(' '))) << definition.toStdString();
    // Matching the end, with both parentheses, tells apart indexes that start with the same
    // column: "(sold_at)" is not the end of "(sold_at, ticket_number)", nor of "(cash_session_id,
    // sold_at)".
    EXPECT_TRUE(definition.endsWith(QLatin1String(index.columns))) << definition.toStdString();
  }
}

// The "[DB] " lines, each expected to be its note followed by a non-empty error text.
void expectNotes(const QStringList& lines, const QStringList& notes) {
  // The sizes must agree before the loop uses one index for both lists. A failing ASSERT leaves
  // this helper only; the calling test runs on.
  ASSERT_EQ(lines.size(), notes.size()) << lines.join(QLatin1Char('\n')).toStdString();
  for (qsizetype i = 0; i < notes.size(); ++i) {
    // The size comparison is strict, so a line holding the note alone, with no error text after
    // it, fails.
    EXPECT_TRUE(lines[i].startsWith(notes[i]) && lines[i].size() > notes[i].size()) << lines[i].toStdString();
  }
}

// Opens the database the way the program does: a new connection whose first statement migrates.
std::shared_ptr<SqlExecutor> openMigrated(const test::ScratchDatabase& database) {
  std::shared_ptr<SqlExecutor> executor = database.connect();
  SchemaMigrator::install(*executor);
  // The statement has no effect of its own: it is there to trigger the installed migration. A
  // refused upgrade therefore throws from here and not from install, and the caller gets no
  // connection back.
  executor->execute(QStringLiteral("SELECT 1"));
  return executor;
}

class SchemaMigratorTest : public ::testing::TestWithParam<Engine> {
 protected:
  // googletest builds a new fixture for each test and engine, so no test sees the tables or the
  // version record another one left.
  test::ScratchDatabase database_{GetParam()};
};

TEST_P(SchemaMigratorTest, ANewDatabaseGetsEveryTableThenTheIndexes) {
  // The capture has to exist before the opening, or the lines written during it would be missed.
  // The tests that prepare a database first create it after that preparation, so that only the
  // opening under test is judged.
  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList()) << "no upgrade step, no failed index";
}

TEST_P(SchemaMigratorTest, EveryOpeningMakesSureOfTheIndexesAndKeepsOnesOfTheSameName) {
  openMigrated(database_)->close();
  const std::shared_ptr<SqlExecutor> admin = database_.connect();
  // Two situations are prepared: idx_products_parent is gone, while idx_sales_sold_at exists under
  // its own name but on another column. The first must come back, the second must stay as it is.
  admin->execute(QStringLiteral("DROP INDEX idx_products_parent"));
  admin->execute(QStringLiteral("DROP INDEX idx_sales_sold_at"));
  admin->execute(QStringLiteral("CREATE INDEX idx_sales_sold_at ON sales (total)"));

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> reopened = openMigrated(database_);
  const QMap<QString, QString> indexes = test::schemaIndexes(*reopened);
  EXPECT_TRUE(indexes.contains(QStringLiteral("idx_products_parent")));
  // The index still on "(total)" shows that an existing name is enough and that the definition is
  // not compared. For the same reason expectCurrentSchema cannot be used here: it would want
  // "(sold_at)".
  EXPECT_TRUE(indexes.value(QStringLiteral("idx_sales_sold_at")).endsWith(QStringLiteral("(total)")));
  EXPECT_EQ(test::storedSchemaVersion(*reopened), AppDatabase::schemaVersion);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList());
}

TEST_P(SchemaMigratorTest, AStepAddsOnlyTheColumnsThatAreMissing) {
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, 26);
  // The two columns are added by hand while the recorded version stays 26, as if part of a later
  // step had already run. A plain ADD COLUMN for a name the table already has is an error on both
  // engines, so the step has to look at the table first.
  old->execute(QStringLiteral(R"(ALTER TABLE "products" ADD COLUMN "ingredients" TEXT)"));
  old->execute(QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN "table_name" TEXT)"));
  old->close();

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList());
}

// The shop's record of the login codes an upgrade changed.
std::vector<LoginCodeChange> recordedCodeChanges(const std::shared_ptr<SqlExecutor>& executor) {
  const AppDatabase db(executor);
  // A setting that was never written is read as an empty text, so a database without changes needs
  // no case of its own here.
  return LoginCodeChanges::fromText(db.getSetting(LoginCodeChanges::settingKey).value_or(QString()));
}

// Within one code the smallest created_at keeps it, and the smaller id decides a tie; the others
// get the code, a dash and their id. For "1234", a and c share 1700000000 and b is 500 seconds
// younger: a keeps "1234", c becomes "1234-c" and b becomes "1234-b". The code "5678" has one
// holder and stays.
TEST_P(SchemaMigratorTest, Version27KeepsTheOldestAccountOfASharedLoginCodeAndRecordsEveryCodeItChanges) {
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, 27);
  // The executor is a parameter because the same insert serves twice: on the old tables, and at
  // the end on the upgraded ones.
  const auto addUser = [](SqlExecutor& executor, const char* id, const char* code, qint64 createdAt) {
    executor.execute(QStringLiteral(R"(INSERT INTO "users" ("id", "login_code", "name", "password_hash", "role", )"
                                R"("must_change_password", "is_active", "created_at") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                 {id, code, QStringLiteral("Compte %1").arg(QLatin1String(id)), "hash", "cashier", false, true, createdAt});
  };
  addUser(*old, "b", "1234", 1700000500);
  addUser(*old, "a", "1234", 1700000000);
  addUser(*old, "c", "1234", 1700000000);  // as old as "a": the smaller id keeps the code
  addUser(*old, "d", "5678", 1700000900);
  // An empty code counts as shared like any other: e is 100 seconds older and keeps it, and f gets
  // "-f", the empty code followed by its suffix.
  addUser(*old, "e", "", 1700000000);
  addUser(*old, "f", "", 1700000100);
  old->close();

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  QMap<QString, QString> codes;
  // The map sorts by id, so the query needs no ORDER BY for the comparison to be stable.
  opened->run(QStringLiteral(R"(SELECT "id", "login_code" FROM "users")"), {},
              [&](const ResultRow& row) { codes.insert(row.text(0), row.text(1)); });
  const QMap<QString, QString> expected{{"a", "1234"}, {"b", "1234-b"}, {"c", "1234-c"},
                                        {"d", "5678"}, {"e", ""},       {"f", "-f"}};
  EXPECT_EQ(codes, expected);
  // The vectors are compared in order. The empty code comes before "1234", and within "1234" the
  // older c (1700000000) comes before b (1700000500), so age decides here and not the id, which
  // would put b first.
  const std::vector<LoginCodeChange> changes{{"f", "Compte f", "", "-f"},
                                             {"c", "Compte c", "1234", "1234-c"},
                                             {"b", "Compte b", "1234", "1234-b"}};
  EXPECT_EQ(recordedCodeChanges(opened), changes);
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")),
            QStringList{QStringLiteral("[DB] 3 account(s) shared a login code and got one of their own; "
                                       "shown at the next sign-in of an account manager")});
  // The definition check in expectCurrentSchema looks at the table and columns only and says
  // nothing of uniqueness. This insert supplies that part: d still holds "5678", so the database
  // itself must refuse a second account with it.
  EXPECT_THROW(addUser(*opened, "g", "5678", 1700001000), SqlError);
}

TEST_P(SchemaMigratorTest, AColumnStillMissingAfterTheStepsFailsTheOpeningInFrenchAndChangesNothing) {
  // Built as version 24 but recorded as 26: no step adds products.subcategory_id any more.
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, 24);
  test::recordSchemaVersion(*old, 26);
  old->close();

  // The steps of openMigrated are written out here because the connection must survive the
  // exception to be tried again.
  std::shared_ptr<SqlExecutor> opening = database_.connect();
  SchemaMigrator::install(*opening);
  // The second attempt uses the same connection. If the migration were dropped after its first
  // failure, "SELECT 1" would simply succeed, and the program would go on working with tables that
  // lack a column.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      opening->execute(QStringLiteral("SELECT 1"));
      ADD_FAILURE() << "the opening succeeded";
    } catch (const OpeningRefused& error) {
      EXPECT_EQ(error.message(), QStringLiteral("La base de données ne peut pas être mise à jour vers la version %1 "
                                                "du schéma : colonnes manquantes products.subcategory_id")
                                     .arg(AppDatabase::schemaVersion));
    }
  }

  // This connection has no migrator installed, so looking at the database cannot upgrade it.
  const std::shared_ptr<SqlExecutor> probe = database_.connect();
  EXPECT_EQ(test::storedSchemaVersion(*probe), 26);
  // A database at the current version has products.ingredients, and one at 26 does not. Its
  // absence, together with the recorded 26 and the empty index list, shows that the work done
  // before the refusal was not kept.
  EXPECT_FALSE(test::columnsOf(*probe, QStringLiteral("products")).contains(QStringLiteral("ingredients")));
  EXPECT_EQ(test::schemaIndexes(*probe).size(), 0);
}

ZIVORA_ON_BOTH_ENGINES(SchemaMigratorTest);

// SQLite refuses an index whose name a table already has (PostgreSQL only skips it).
TEST(SchemaMigratorIndexes, AFailedIndexIsNotedAndTheOpeningGoesOn) {
  const test::ScratchDatabase database(Engine::Sqlite);
  openMigrated(database)->close();
  const std::shared_ptr<SqlExecutor> admin = database.connect();
  // The index has to go before the table of the same name is created, because in SQLite tables and
  // indexes share one set of names and CREATE TABLE would fail.
  admin->execute(QStringLiteral("DROP INDEX idx_sales_sold_at"));
  // This second index has nothing in its way. It must return in the same opening in which
  // idx_sales_sold_at fails.
  admin->execute(QStringLiteral("DROP INDEX idx_table_tab_items_tab"));
  admin->execute(QStringLiteral("CREATE TABLE idx_sales_sold_at (x TEXT)"));

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> reopened = openMigrated(database);
  // Only the start of the line is fixed, since the rest is the error text of the engine. The
  // helper also requires that there is exactly one such line.
  expectNotes(log.linesStartingWith(QStringLiteral("[DB] ")), {QStringLiteral("[DB] Index: ")});
  EXPECT_TRUE(test::schemaIndexes(*reopened).contains(QStringLiteral("idx_table_tab_items_tab")));
}

// A database left by an older version: the version its tables are at, and the version recorded
// (lower when an upgrade was interrupted before it recorded its version).
struct UpgradeCase {
  const char* name;
  int schemaVersion;
  int recordedVersion;
};

// googletest finds this function through the namespace of its argument, so it must stay in the
// same namespace as UpgradeCase. Without it, a failure would print the bytes of the struct instead
// of the case name.
void PrintTo(const UpgradeCase& upgrade, std::ostream* out) { *out << upgrade.name; }

// The versions whose raw steps made tables and columns of their own, the last one before today's,
// and an interrupted upgrade.
const UpgradeCase upgradeCases[] = {
    {"from 1", 1, 1},   {"from 9", 9, 9},   {"from 11", 11, 11}, {"from 15", 15, 15}, {"from 19", 19, 19},
    {"from 19 recorded as 4", 19, 4},       {"from 22", 22, 22}, {"from 23", 23, 23}, {"from 27", 27, 27},
};

// The type of every column of a new database of that engine.
QMap<QString, QString> newDatabaseColumnTypes(Engine engine) {
  // The types are the same for every test of an engine, so one new database per engine is opened
  // and its answer kept for the rest of the run. The map holds only texts and does not depend on
  // the scratch database, which is gone after the block.
  static std::map<Engine, QMap<QString, QString>> types;
  if (!types.contains(engine)) {
    const test::ScratchDatabase database(engine);
    types[engine] = test::columnTypes(*openMigrated(database));
  }
  return types.at(engine);
}

// "table.column: type (new: type)" for every column whose type is not the one a new database of
// that engine gives it, or that only one of the two has.
QStringList typesApartFromANewDatabase(SqlExecutor& executor, Engine engine) {
  const QMap<QString, QString> found = test::columnTypes(executor);
  const QMap<QString, QString> fresh = newDatabaseColumnTypes(engine);
  QStringList apart;
  for (auto column = fresh.cbegin(); column != fresh.cend(); ++column) {
    // A column the database lacks gets "missing" in place of its type. That differs from any real
    // type, so the comparison below reports it without a separate branch.
    const QString type = found.value(column.key(), QStringLiteral("missing"));
    if (type != column.value()) apart << column.key() + QStringLiteral(": ") + type + QStringLiteral(" (new: ") + column.value() + QLatin1Char(')');
  }
  // The first loop runs over the new database's columns and cannot see extra ones. This one needs
  // to test presence only, since differing types have already been listed.
  for (auto column = found.cbegin(); column != found.cend(); ++column) {
    if (!fresh.contains(column.key())) apart << column.key() + QStringLiteral(": not in a new database");
  }
  return apart;
}

// QDateTime compares the moment and not its notation, so values read back match whatever time zone
// they are given in.
QDateTime second(qint64 secondsSinceEpoch) { return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch); }

class SchemaUpgradeTest : public ::testing::TestWithParam<std::tuple<Engine, UpgradeCase>> {
 protected:
  Engine engine() const { return std::get<0>(GetParam()); }
  const UpgradeCase& upgrade() const { return std::get<1>(GetParam()); }
  // The version of the tables decides, not the recorded one: for "from 19 recorded as 4", has(15)
  // is true and the debt payment is inserted and checked, while has(23) is false. The same
  // condition must guard an insert and its later check.
  bool has(int since) const { return upgrade().schemaVersion >= since; }
  test::ScratchDatabase database_{engine()};
};

// Each case fills the tables its version has, with the columns of that time, lets the opening
// upgrade them, and reads the rows back through the current table definitions. That checks the
// stored values as well as the column types.
TEST_P(SchemaUpgradeTest, GivesEveryColumnTheTypeOfANewDatabaseKeepsTheRowsAndNotesNothing) {
  const std::shared_ptr<SqlExecutor> old = database_.connect();
  test::buildOldSchema(*old, upgrade().schemaVersion);
  // For most cases this repeats the version of the tables. For "from 19 recorded as 4" it makes
  // the upgrade start far too low, so the steps after 4 meet tables that already have what they
  // would add.
  test::recordSchemaVersion(*old, upgrade().recordedVersion);
  // Only these six columns are given a value. What the checks below expect of the others, such as
  // type "simple" and isActiveInPos true, must come from the defaults of the old table or of the
  // upgrade.
  old->execute(QStringLiteral(R"(INSERT INTO "products" ("id", "name", "slug", "is_variable", "stock", "warehouse_stock") )"
                              R"(VALUES (?, ?, ?, ?, ?, ?))"),
               {"p1", "Café crème", "cafe-creme", false, 7, 2});
  // Moments in the text columns of the raw steps, written as the decimal text of their seconds.
  if (has(9)) {
    old->execute(QStringLiteral(R"(INSERT INTO "ticket_counters" ("id", "next_value", "counter_date") VALUES (?, ?, ?))"),
                 {"seq:C", 5, "946681200"});
  }
  if (has(11)) {
    old->execute(QStringLiteral(R"(INSERT INTO "receipt_templates" ("id", "name", "created_at") VALUES (?, ?, ?))"),
                 {"t1", "Ticket 58", "1700000000"});
  }
  if (has(15)) {
    old->execute(QStringLiteral(R"(INSERT INTO "debt_payments" ("id", "debt_type", "debt_id", "amount", "created_at") )"
                                R"(VALUES (?, ?, ?, ?, ?))"),
                 {"dp1", "customer", "d1", 250.5, "1700000100"});
  }
  if (has(23)) {
    // Unlike the moments above, opened_at is written as a number. The station and the cashier are
    // left out, so the check below sees the default "Caisse 1" and no cashier.
    old->execute(QStringLiteral(R"(INSERT INTO "cash_sessions" ("id", "number", "opened_at", "opening_float") VALUES (?, ?, ?, ?))"),
                 {"s1", 1, 1700000000, 500.0});
  }
  old->close();

  test::LogCapture log;
  const std::shared_ptr<SqlExecutor> opened = openMigrated(database_);
  expectCurrentSchema(*opened);
  EXPECT_EQ(typesApartFromANewDatabase(*opened, engine()), QStringList());
  EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")), QStringList());

  const AppDatabase db(opened);
  const std::optional<Product> product = sql::selectOne(db, db.products(), QStringLiteral(R"(WHERE "id" = ?)"), {"p1"});
  ASSERT_TRUE(product);
  EXPECT_EQ(product->name, QStringLiteral("Café crème"));
  EXPECT_EQ(product->stock, 7);
  EXPECT_FALSE(product->isVariable);
  EXPECT_EQ(product->type, QStringLiteral("simple"));
  EXPECT_TRUE(product->isActiveInPos);
  EXPECT_EQ(product->purchasePrice, 0.0);
  EXPECT_FALSE(product->isRentable);
  EXPECT_FALSE(product->acceptsExtras);
  EXPECT_FALSE(product->isCombo);
  if (has(9)) {
    // No condition is needed: the row inserted above is the one this table is expected to hold.
    const std::optional<TicketCounter> counter = sql::selectOne(db, db.ticketCounters());
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->nextValue, 5);
    EXPECT_EQ(counter->counterDate, second(946681200));
  }
  if (has(11)) {
    const std::optional<ReceiptTemplate> receipt = sql::selectOne(db, db.receiptTemplates());
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->createdAt, second(1700000000));
  }
  if (has(15)) {
    const std::optional<DebtPayment> payment = sql::selectOne(db, db.debtPayments());
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->amount, 250.5);
    EXPECT_EQ(payment->createdAt, second(1700000100));
    // What the cash summary asks: the moments of a window, given as whole seconds.
    const std::vector<DebtPayment> inWindow = sql::select(db, db.debtPayments(), QStringLiteral("WHERE created_at BETWEEN ? AND ?"),
                                                          {second(1700000000), second(1700000200)});
    EXPECT_EQ(inWindow.size(), 1u);
  }
  if (has(23)) {
    const std::optional<CashSession> session = sql::selectOne(db, db.cashSessions());
    ASSERT_TRUE(session);
    EXPECT_EQ(session->station, QStringLiteral("Caisse 1"));
    EXPECT_EQ(session->cashierId, std::nullopt);
    EXPECT_EQ(session->openedAt, second(1700000000));
  }
}

// googletest accepts only letters, digits and underscores in these names, and each must be unique
// in its suite. A whole run of other characters becomes one underscore: "from 19 recorded as 4" on
// SQLite gives "Sqlite_from_19_recorded_as_4".
std::string upgradeCaseName(const ::testing::TestParamInfo<std::tuple<Engine, UpgradeCase>>& info) {
  const std::string engine = std::get<0>(info.param) == Engine::Sqlite ? "Sqlite_" : "Postgres_";
  return engine + QString::fromLatin1(std::get<1>(info.param).name)
                      .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
                      .toStdString();
}

// Every case runs on each engine: 2 engines times 9 cases make 18 runs of each test in the suite.
INSTANTIATE_TEST_SUITE_P(Versions, SchemaUpgradeTest,
                         ::testing::Combine(::testing::Values(Engine::Sqlite, Engine::Postgres),
                                            ::testing::ValuesIn(upgradeCases)),
                         upgradeCaseName);

// Databases whose version record is gone.
class LostVersionTest : public ::testing::TestWithParam<Engine> {};

TEST_P(LostVersionTest, AreBroughtUpToDateFromWhatTheirTablesHold) {
  for (const int version : {19, 23, 27, AppDatabase::schemaVersion}) {
    SCOPED_TRACE(version);
    const test::ScratchDatabase database(GetParam());
    const std::shared_ptr<SqlExecutor> old = database.connect();
    if (version == AppDatabase::schemaVersion) {
      // The current version is no old schema, so the migrator itself builds it. It is run directly
      // here, without installing it on a connection.
      SchemaMigrator(*old).run();
    } else {
      test::buildOldSchema(*old, version);
    }
    old->execute(QStringLiteral(R"(INSERT INTO "settings" ("key", "value") VALUES (?, ?))"), {"store_name", "Boulangerie Amel"});
    // The moment is bound in the form the column has at that version: a number in the current
    // tables, decimal text in the older ones. Both must read back as the same second.
    old->execute(QStringLiteral(R"(INSERT INTO "debt_payments" ("id", "debt_type", "debt_id", "amount", "created_at") )"
                                R"(VALUES (?, ?, ?, ?, ?))"),
                 {"dp1", "customer", "d1", 250.5, version == AppDatabase::schemaVersion ? SqlValue(qint64(1700000100))
                                                                                        : SqlValue(QStringLiteral("1700000100"))});
    // The record is removed last, when the tables and rows are in place, so the next opening has
    // nothing but the tables to go by.
    test::forgetSchemaVersion(*old);
    old->close();

    test::LogCapture log;
    const std::shared_ptr<SqlExecutor> opened = openMigrated(database);
    expectCurrentSchema(*opened);
    EXPECT_EQ(typesApartFromANewDatabase(*opened, GetParam()), QStringList());
    // The same single note is expected in each round, also for tables that are already current:
    // without a record every step runs, and it must find nothing to spoil.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DB] ")),
              QStringList{QStringLiteral("[DB] No schema version recorded: every step brings the existing tables up to date")});
    const AppDatabase db(opened);
    EXPECT_EQ(db.getSetting(QStringLiteral("store_name")), QStringLiteral("Boulangerie Amel"));
    const std::optional<DebtPayment> payment = sql::selectOne(db, db.debtPayments());
    ASSERT_TRUE(payment);
    EXPECT_EQ(payment->createdAt, second(1700000100));
  }
}

// What cannot be read is refused in French, and the database stays as it was.
TEST_P(LostVersionTest, AreRefusedOnlyWhenTheirTablesCannotBeRead) {
  struct Refusal {
    const char* name;
    std::function<void(SqlExecutor&)> build;
    QString reason;
  };
  // The first case has a text where the upgrade needs a number of seconds. The second has a
  // "staff" table with only the id in common: the message lists the columns it lacks, in a fixed
  // order, and leaves out its extra "label".
  const Refusal refusals[] = {
      {"a moment that is no number", [](SqlExecutor& old) {
         test::buildOldSchema(old, 19);
         old.execute(QStringLiteral(R"(INSERT INTO "debt_payments" ("id", "debt_type", "debt_id", "amount", "created_at") )"
                                    R"(VALUES (?, ?, ?, ?, ?))"),
                     {"dp1", "customer", "d1", 250.5, "hier"});
         test::forgetSchemaVersion(old);
       },
       QStringLiteral("la colonne debt_payments.created_at contient une valeur illisible : « hier »")},
      {"another program's table of the same name", [](SqlExecutor& old) {
         old.execute(QStringLiteral(R"(CREATE TABLE "staff" ("id" TEXT NOT NULL, "label" TEXT, PRIMARY KEY ("id")))"));
       },
       QStringLiteral("colonnes manquantes staff.name, staff.phone, staff.base_salary, staff.is_active, staff.hire_date, "
                      "staff.created_at")},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    const test::ScratchDatabase database(GetParam());
    // The temporary shared_ptr lives until the end of the full expression, so the connection stays
    // open for the whole call and is released right after it.
    refusal.build(*database.connect());
    const QMap<QString, QString> before = test::columnTypes(*database.connect());

    std::shared_ptr<SqlExecutor> opening = database.connect();
    SchemaMigrator::install(*opening);
    try {
      opening->execute(QStringLiteral("SELECT 1"));
      ADD_FAILURE() << "the opening succeeded";
    } catch (const OpeningRefused& error) {
      // The reason is filled in by the last arg call, so a percent sign in it could not be taken
      // for a placeholder.
      EXPECT_EQ(error.message(), QStringLiteral("La base de données ne peut pas être mise à jour vers la version %1 du schéma : %2")
                                     .arg(AppDatabase::schemaVersion)
                                     .arg(refusal.reason));
    }
    opening->close();
    // The comparison covers the columns and their types: a table created or a column converted
    // before the refusal would show up here. The rows are not compared.
    EXPECT_EQ(test::columnTypes(*database.connect()), before);
  }
}

ZIVORA_ON_BOTH_ENGINES(LostVersionTest);

}  // namespace
}  // namespace zivora
