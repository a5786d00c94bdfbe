// The executors and the record model against real engines: stored forms, validation before
// writes, row reading, transactions and engine errors, on SQLite and PostgreSQL alike.
#include <gtest/gtest.h>

#include <map>

#include "core/database/like_pattern.h"
#include "core/database/postgres_executor.h"
#include "core/database/table_statements.h"
#include "core/utils/search_fold.h"
#include "probe_table.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

using testing::EngineTest;

// Gives each test a probes table on the engine it is run for. SetUp creates the table through the
// executor, the sql:: helpers write and read records through the descriptor, and stored() goes
// round the record model to show what the engine itself holds.
class StorageEngine : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so control still comes
    // back here. Without this check the table would be created on a database that may not have
    // been set up.
    if (HasFatalFailure()) return;
    probes_ = std::make_unique<probe::ProbesTable>(&database());
    executor().execute(probes_->createTableSql(executor().dialect()));
  }
  // Valid once SetUp has got past its check, since the pointer is null until then. GoogleTest
  // skips the test body after a fatal failure in SetUp, so a test body does not meet the null.
  const probe::ProbesTable& probes() const { return *probes_; }

  // The raw stored value of one column, as text, with the engine's own type name.
  std::pair<QString, QString> stored(const char* column, const QString& id) {
    // SQLite reports the type of the value in the row, so a null gives "null", while PostgreSQL
    // reports the column's declared type even for a null. The cast to text lets both answers be
    // read with text().
    const QString typeOf = isSqlite() ? QStringLiteral("typeof(\"%1\")") : QStringLiteral("pg_typeof(\"%1\")::text");
    std::pair<QString, QString> result;
    // The inner arg() puts the column into the type expression, then the outer one places both
    // texts in a single pass. The id is bound, not pasted in. A null comes back as the word NULL,
    // and an id with no row leaves both strings empty.
    executor().run(QStringLiteral("SELECT CAST(\"%1\" AS TEXT), %2 FROM probes WHERE id = ?")
                       .arg(QLatin1String(column), typeOf.arg(QLatin1String(column))),
                   std::vector<SqlValue>{id}, [&](const ResultRow& row) {
                     result = {row.isNull(0) ? QStringLiteral("NULL") : row.text(0), row.text(1)};
                   });
    return result;
  }

 private:
  std::unique_ptr<probe::ProbesTable> probes_;
};

// Writes one value of each kind, then checks the raw form and type in the engine before checking
// what the record model reads back. The two engines differ in the text of a real (1500.0 against
// 1500), in booleans (1 against true) and in the type given for a null.
TEST_P(StorageEngine, StoredFormsPerKind) {
  // The 750 ms are there to tell dropping from rounding: 1709647629750 must be stored as
  // 1709647629, where rounding would give 1709647630.
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(1709647629750, Qt::UTC);  // …:09.750
  sql::insert(database(), probes(),
              probe::ProbesCompanion{.id = "p1", .label = "Espèces", .count = -42, .amount = 1500.0, .flag = true,
                                     .at = at, .ratio = 0.25});
  const struct {
    const char* column;
    const char* sqliteForm;
    const char* sqliteType;
    const char* postgresForm;
    const char* postgresType;
  } cases[] = {
      {"label", "Espèces", "text", "Espèces", "text"},
      {"count", "-42", "integer", "-42", "bigint"},
      {"amount", "1500.0", "real", "1500", "double precision"},
      {"flag", "1", "integer", "true", "boolean"},
      {"at", "1709647629", "integer", "1709647629", "bigint"},
      {"ratio", "0.25", "real", "0.25", "double precision"},
      {"note", "NULL", "null", "NULL", "text"},
  };
  for (const auto& c : cases) {
    const auto [form, type] = stored(c.column, QStringLiteral("p1"));
    EXPECT_EQ(form, QString::fromUtf8(isSqlite() ? c.sqliteForm : c.postgresForm)) << c.column;
    EXPECT_EQ(type, QString::fromUtf8(isSqlite() ? c.sqliteType : c.postgresType)) << c.column;
  }

  const probe::Probe read = *sql::selectOne(database(), probes(), QStringLiteral("WHERE id = ?"), {"p1"});
  EXPECT_EQ(read.label, QStringLiteral("Espèces"));
  EXPECT_EQ(read.count, -42);
  EXPECT_EQ(read.amount, 1500.0);
  EXPECT_TRUE(read.flag);
  // The value was written in UTC but comes back in local time: the column holds a count of seconds
  // and no time zone, so the moment survives and the time spec does not.
  EXPECT_EQ(read.at->timeSpec(), Qt::LocalTime);
  EXPECT_EQ(read.at->toMSecsSinceEpoch(), 1709647629000) << "the fraction of a second is dropped";
  EXPECT_FALSE(read.note.has_value());
}

// Values before 1970 show the direction of the cut: -1500 ms becomes -1 second, where rounding
// down would give -2, and -500 ms becomes 0. For positive values 50829750 gives 50829.
TEST_P(StorageEngine, DateTimesAreStoredAsWholeSecondsTowardZero) {
  const struct {
    const char* id;
    qint64 msSinceEpoch;
    qint64 storedSeconds;
  } cases[] = {{"a", 50829750, 50829}, {"b", -500, 0}, {"c", -1500, -1}, {"d", 0, 0}};
  for (const auto& c : cases) {
    sql::insert(database(), probes(),
                probe::ProbesCompanion{.id = c.id, .at = QDateTime::fromMSecsSinceEpoch(c.msSinceEpoch)});
    EXPECT_EQ(stored("at", QString::fromLatin1(c.id)).first, QString::number(c.storedSeconds)) << c.id;
    const probe::Probe read = *sql::selectOne(database(), probes(), QStringLiteral("WHERE id = ?"), {c.id});
    // Reading multiplies the stored seconds back, so the lost fraction does not return: -1500 ms
    // is read as -1000 ms.
    EXPECT_EQ(read.at->toMSecsSinceEpoch(), c.storedSeconds * 1000) << c.id;
  }
}

TEST_P(StorageEngine, InsertTakesDefaultsAndUpdateTouchesOnlySetColumns) {
  sql::insert(database(), probes(), probe::ProbesCompanion::insert({.id = "p", .ratio = 2.0}));
  probe::Probe read = *sql::selectOne(database(), probes());
  // The default label holds a quote, so this also shows that the quote is escaped properly in the
  // CREATE TABLE text.
  EXPECT_EQ(read.label, QStringLiteral("it's"));
  EXPECT_EQ(read.count, 4);
  EXPECT_EQ(read.amount, 0.0);
  EXPECT_FALSE(read.flag) << "the insert constructor always gives false";

  EXPECT_EQ(sql::update(database(), probes(), probe::ProbesCompanion{.count = 7}, QStringLiteral("id = ?"), {"p"}), 1);
  // The row with id p matches, yet a record with no slot set has nothing to write, so the count of
  // updated rows is 0 and not 1.
  EXPECT_EQ(sql::update(database(), probes(), probe::ProbesCompanion{}, QStringLiteral("id = ?"), {"p"}), 0);
  read = *sql::selectOne(database(), probes());
  EXPECT_EQ(read.count, 7);
  EXPECT_EQ(read.ratio, 2.0) << "an absent slot keeps the stored value";
  // A slot has three states: absent leaves the column alone, a value replaces it, and an explicit
  // null clears it. Here ratio goes from 2.0 to null while the other columns are not mentioned.
  sql::update(database(), probes(), probe::ProbesCompanion{.ratio = std::nullopt}, QStringLiteral("id = ?"), {"p"});
  EXPECT_FALSE(sql::selectOne(database(), probes())->ratio.has_value()) << "a slot set to null clears it";
}

// The exception type is what matters: InvalidDataError comes from checking the record, whereas a
// refusal by the engine would be an SqlError. The final count confirms that no row was written.
TEST_P(StorageEngine, InvalidRecordsAreRefusedBeforeAnyStatement) {
  // The update further down is valid and really reaches the engine, so the users table must exist.
  // It is empty, so an update without a condition changes no row.
  executor().execute(database().users().createTableSql(executor().dialect()));
  EXPECT_THROW(sql::insert(database(), database().users(), UsersCompanion{.id = "u"}), InvalidDataError);
  EXPECT_THROW(sql::insert(database(), probes(), probe::ProbesCompanion{.label = "no key"}), InvalidDataError);
  try {
    sql::update(database(), database().users(), UsersCompanion{.createdBy = std::nullopt});
  } catch (...) {
    ADD_FAILURE() << "a null in a nullable column is valid";
  }
  // Starting at -1 keeps a callback that never ran from passing as an empty table.
  qint64 count = -1;
  executor().run(QStringLiteral("SELECT COUNT(*) FROM probes"), {}, [&](const ResultRow& row) { count = row.integer(0); });
  EXPECT_EQ(count, 0);
}

TEST_P(StorageEngine, UpsertModes) {
  sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p", .label = "first", .count = 1});
  EXPECT_THROW(sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p"}), SqlError);
  // The codes are the engines' own: 1555 is SQLite's extended code for a primary key conflict,
  // 23505 is PostgreSQL's unique violation. It is read before the next statement, as it describes
  // the last error.
  EXPECT_EQ(executor().lastError().engineCode(), isSqlite() ? QStringLiteral("1555") : QStringLiteral("23505"));

  // From here the same key is written three times, once per mode. The label goes from first, which
  // is kept, to updated, then replaced; the count stays 1 through the update and falls to the
  // default 4 once the row is replaced.
  sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p", .label = "ignored"}, sql::InsertMode::OrIgnore);
  EXPECT_EQ(sql::selectOne(database(), probes())->label, QStringLiteral("first"));
  sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p", .label = "updated"}, sql::InsertMode::OrUpdate);
  EXPECT_EQ(sql::selectOne(database(), probes())->label, QStringLiteral("updated"));
  EXPECT_EQ(sql::selectOne(database(), probes())->count, 1) << "an update keeps columns the record leaves absent";
  sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p", .label = "replaced"}, sql::InsertMode::OrReplace);
  EXPECT_EQ(sql::selectOne(database(), probes())->count, 4) << "a replacement starts from the defaults";
}

// Statement texts are reused by shape: each batch of rows and each held insert still writes its
// own columns, row count and condition.
TEST_P(StorageEngine, RowsOfEveryShapeAndCountLandInTheirOwnColumns) {
  using probe::ProbesCompanion;
  // This batch and the next have two rows each but fill different columns. A statement text reused
  // by row count alone would send the counts 11 and 12 to the label column.
  sql::insertAll(database(), probes(), {ProbesCompanion{.id = "a1", .label = "a"}, ProbesCompanion{.id = "a2", .label = "b"}});
  sql::insertAll(database(), probes(), {ProbesCompanion{.id = "b1", .count = 11}, ProbesCompanion{.id = "b2", .count = 12}});
  // One call with two shapes: c1 and c2 give a label, c3 gives a count. Columns a row leaves out
  // must take their defaults, not a null or a neighbour's value.
  sql::insertAll(database(), probes(),
                 {ProbesCompanion{.id = "c1", .label = "c"}, ProbesCompanion{.id = "c2", .label = "d"},
                  ProbesCompanion{.id = "c3", .count = 13}});
  struct Refused {};
  // The guard's function runs when the condition of a guarded insert does not hold. Throwing a
  // type local to this test proves that the exception came from the guard and not from the engine.
  const Guard refuse{[] { throw Refused{}; }, {}};
  // Three guarded inserts of the same shape differ only in their condition, so a held statement
  // reused without regard to it would let d2 in or refuse d1 or d3.
  sql::insertGuarded(database(), probes(), ProbesCompanion{.id = "d1", .count = 21}, QStringLiteral("1 = 1"), refuse);
  EXPECT_THROW(sql::insertGuarded(database(), probes(), ProbesCompanion{.id = "d2", .count = 22}, QStringLiteral("1 = 0"),
                                  refuse),
               Refused);
  // The condition can read the row about to be written under the name incoming; its count is 23,
  // so the insert goes through.
  sql::insertGuarded(database(), probes(), ProbesCompanion{.id = "d3", .count = 23}, QStringLiteral("incoming.count = 23"),
                     refuse);

  // Keyed by id, so the order in which the engine returns rows does not matter. The expected map
  // has no d2, and shows the default count 4 or label it's wherever a row left that column out.
  std::map<QString, std::pair<QString, qint64>> rows;
  for (const probe::Probe& row : sql::select(database(), probes())) rows[row.id] = {row.label, row.count};
  const std::map<QString, std::pair<QString, qint64>> expected = {
      {"a1", {"a", 4}},     {"a2", {"b", 4}},     {"b1", {"it's", 11}}, {"b2", {"it's", 12}}, {"c1", {"c", 4}},
      {"c2", {"d", 4}},     {"c3", {"it's", 13}}, {"d1", {"it's", 21}}, {"d3", {"it's", 23}}};
  EXPECT_EQ(rows, expected);
}

TEST_P(StorageEngine, BooleanColumnsPerEngine) {
  if (isSqlite()) {
    EXPECT_THROW(executor().execute(QStringLiteral("INSERT INTO probes (id, flag) VALUES ('x', 2)")), SqlError);
    EXPECT_EQ(executor().lastError().engineCode(), QStringLiteral("275")) << "SQLITE_CONSTRAINT_CHECK";
  } else {
    // PostgreSQL refuses the statement for its type, since an integer literal is not converted to
    // boolean on insert. SQLite has no boolean type and relies on a CHECK constraint instead.
    EXPECT_THROW(executor().execute(QStringLiteral("INSERT INTO probes (id, flag) VALUES ('x', 2)")), SqlError);
  }
  executor().execute(QStringLiteral("INSERT INTO probes (id, flag) VALUES ('t', ?), ('f', ?)"), {true, false});
  // Descending order puts t before f, so the first row is the true one.
  const auto rows = sql::select(database(), probes(), QStringLiteral("ORDER BY id DESC"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].flag);
  EXPECT_FALSE(rows[1].flag);
}

TEST_P(StorageEngine, RowReaderWithPrefixAndMissingOrNullColumns) {
  sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p", .label = "prefixed", .count = 3});
  std::optional<probe::Probe> read;
  // The quoted aliases make the column names themselves start with "p.", which is how a joined
  // query keeps tables apart. The unprefixed decoy comes first, so a reader that ignored the
  // prefix would pick it up. The note and ratio columns are left out on purpose.
  executor().run(QStringLiteral("SELECT 'decoy' AS \"label\", p.id AS \"p.id\", p.label AS \"p.label\", p.count AS \"p.count\", "
                                "p.amount AS \"p.amount\", p.flag AS \"p.flag\", p.at AS \"p.at\" FROM probes p"),
                 {}, [&](const ResultRow& row) { read = probes().map(row, QStringLiteral("p")); });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->label, QStringLiteral("prefixed")) << "a key without the prefix is ignored";
  EXPECT_EQ(read->count, 3);
  EXPECT_FALSE(read->note.has_value()) << "a missing nullable column reads as empty";

  // A NOT NULL column that is missing or null fails the read.
  EXPECT_THROW(executor().run(QStringLiteral("SELECT id FROM probes"), {},
                              [&](const ResultRow& row) { probes().map(row); }),
               SqlError);
  // The count column is TEXT here so that both engines can hold a word in it. Reading it as an
  // integer must raise an error; SQLite's own conversion would quietly give 0.
  executor().execute(QStringLiteral("CREATE TABLE loose (id TEXT, count TEXT)"));
  executor().execute(QStringLiteral("INSERT INTO loose VALUES ('a', 'not a number')"));
  EXPECT_THROW(executor().run(QStringLiteral("SELECT id, count FROM loose"), {},
                              [&](const ResultRow& row) { row.integer(1); }),
               SqlError);
}

// The same text is run before and after the ALTER TABLE, because a prepared statement kept from
// the first run could still describe the old columns.
TEST_P(StorageEngine, AStatementReadAfterASchemaChangeSeesTheNewColumns) {
  sql::insert(database(), probes(), probe::ProbesCompanion{.id = "p"});
  const QString sql = QStringLiteral("SELECT * FROM probes");
  const auto columns = [&] {
    QStringList names;
    // Names are collected inside the row callback, so the table needs at least one row, hence the
    // insert above. Clearing first keeps several rows from repeating the names.
    executor().run(sql, {}, [&](const ResultRow& row) {
      names.clear();
      for (int i = 0; i < row.columnCount(); ++i) names << row.columnName(i);
    });
    return names;
  };
  EXPECT_EQ(columns().size(), 8);
  executor().execute(QStringLiteral("ALTER TABLE probes ADD COLUMN extra TEXT"));
  EXPECT_EQ(columns().last(), QStringLiteral("extra"));
  // The record model reads by column name, so a column it does not know leaves the mapping
  // unharmed.
  EXPECT_EQ(sql::selectOne(database(), probes())->id, QStringLiteral("p"));
}

TEST_P(StorageEngine, NestedTransactionsRollBackToTheirSavepoint) {
  executor().transaction([&] {
    sql::insert(database(), probes(), probe::ProbesCompanion{.id = "outer"});
    // The inner block fails on its second insert, and the rollback to the savepoint also removes
    // the row inner written just before. The exception is caught inside the outer block, which
    // therefore commits. On PostgreSQL a failed statement blocks the whole transaction until such
    // a rollback.
    EXPECT_THROW(executor().transaction([&] {
      sql::insert(database(), probes(), probe::ProbesCompanion{.id = "inner"});
      sql::insert(database(), probes(), probe::ProbesCompanion{.id = "outer"});  // duplicate key
    }),
                 SqlError);
    EXPECT_EQ(executor().transactionDepth(), 1);
  });
  // An exception that has nothing to do with SQL also rolls the transaction back, and reaches the
  // caller with its own type.
  EXPECT_THROW(executor().transaction([&] {
    sql::insert(database(), probes(), probe::ProbesCompanion{.id = "lost"});
    throw std::runtime_error("abandoned");
  }),
               std::runtime_error);
  QStringList ids;
  for (const auto& row : sql::select(database(), probes())) ids << row.id;
  EXPECT_EQ(ids, QStringList{QStringLiteral("outer")});
  EXPECT_EQ(executor().transactionDepth(), 0);
}

TEST_P(StorageEngine, CatalogueTablesAreCreatedOnAnEmptyDatabase) {
  database().createAllTables();
  database().createAllTables();  // idempotent
  QStringList names;
  // Each engine lists its tables in its own catalogue. The probes table comes from the fixture and
  // not from the schema, so it is left out. Both lists are sorted before comparing, as no order is
  // asked for.
  const QString sql = isSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'probes'")
                                 : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                  "WHERE table_schema = 'public' AND table_name <> 'probes'");
  executor().run(sql, {}, [&](const ResultRow& row) { names << row.text(0); });
  QStringList expected;
  for (const TableDescriptor* table : database().allSchemaEntities()) expected << table->entityName();
  names.sort();
  expected.sort();
  EXPECT_EQ(names, expected);
}

TEST_P(StorageEngine, TheSearchConditionFoldsCaseAndAccentsAsTheProgramDoes) {
  // Each script folds in the engine as in memory: every letter the program folds, and texts of a
  // few scripts, with and without case.
  const struct {
    const char* script;
    const char* text;
    const char* folded;
  } scripts[] = {
      {"every letter the fold changes", nullptr, nullptr},
      {"French", "Éclair au CAFÉ, Œuf, Ça", "eclair au cafe, œuf, ca"},
      {"Latin beyond French", "İstanbul Ærø Ł ǅ ſ Ở Hà Nội", "istanbul ærø ł ǆ s o ha noi"},
      {"Greek", "ΣΟΦΊΑ σοφία ς Ωμέγα ΐ", "σοφια σοφια σ ωμεγα ι"},
      {"Cyrillic", "ДОМ Ёлка Йогурт Ґ", "дом елка иогурт ґ"},
      {"Armenian and Georgian", "ԱՐԱՄ Ნ", "արամ ნ"},
      {"signs and full-width letters", "Ω K Å ＣＡＦＥ µ", "ω k a ｃａｆｅ μ"},
      {"without case, marks kept", "محمد أحمد שָׁלוֹם 가 が 咖啡 €", "محمد أحمد שָׁלוֹם 가 が 咖啡 €"},
  };
  for (const auto& s : scripts) {
    // The entry without a text stands for the fold's own table: all the letters it changes,
    // against what they become. It follows the table when that changes, with no list to keep up
    // here.
    const QString text = s.text ? QString::fromUtf8(s.text) : SearchFold::changedLetters();
    const QString expected = s.text ? QString::fromUtf8(s.folded) : SearchFold::foldedLetters();
    sql::insert(database(), probes(), probe::ProbesCompanion{.id = QString::fromUtf8(s.script), .label = text});
    QString folded;
    // The folding is done by the engine through the SQL expression that LikePattern builds for its
    // dialect. The result must equal both the written expectation and the fold done in memory, or
    // a search would miss rows.
    executor().run(QStringLiteral("SELECT %1 FROM probes WHERE id = ?")
                       .arg(LikePattern::folded(executor().dialect(), QStringLiteral("label"))),
                   std::vector<SqlValue>{QString::fromUtf8(s.script)}, [&](const ResultRow& row) { folded = row.text(0); });
    EXPECT_EQ(SearchFold::fold(text), expected) << s.script;
    EXPECT_EQ(folded, expected) << s.script;
  }
  // The texts above would also match some of the searches below, so the table is emptied first.
  executor().execute(QStringLiteral("DELETE FROM probes"));

  for (const char* label : {"Éclair au café", "ÉMILIE Benali", "éclair", "Eclair", "Crème 50%", "cafe", "ΣΟΦΊΑ",
                            "Дом Ёлка", "محمد"}) {
    sql::insert(database(), probes(),
                probe::ProbesCompanion{.id = QString::fromUtf8(label), .label = QString::fromUtf8(label)});
  }
  // Typed wildcards count as plain characters: "e 50%" finds the label with a percent sign, and
  // "è_" finds nothing, though as a pattern its underscore would match the "ec" of eclair. A
  // search may start in mid-word, as "дом ел" runs across two.
  const struct {
    const char* typed;
    QStringList found;
  } cases[] = {
      {"éclair", {"Eclair", "éclair", "Éclair au café"}},
      {"ECLAIR AU", {"Éclair au café"}},
      {"émilie", {"ÉMILIE Benali"}},
      {"Café", {"cafe", "Éclair au café"}},
      {"e 50%", {"Crème 50%"}},
      {"è_", {}},
      {"σοφια", {"ΣΟΦΊΑ"}},
      {"Σοφία", {"ΣΟΦΊΑ"}},
      {"дом ел", {"Дом Ёлка"}},
      {"ЁЛКА", {"Дом Ёлка"}},
      {"محمد", {"محمد"}},
  };
  for (const auto& c : cases) {
    QStringList found;
    executor().run(QStringLiteral("SELECT label FROM probes WHERE %1 ORDER BY label")
                       .arg(LikePattern::condition(executor().dialect(), QStringLiteral("label"))),
                   std::vector<SqlValue>{LikePattern::containing(QString::fromUtf8(c.typed))},
                   [&](const ResultRow& row) { found << row.text(0); });
    // Engines order accented and non-Latin letters by their own collation, so both lists are
    // sorted again in memory before the comparison.
    found.sort();
    QStringList expected = c.found;
    expected.sort();
    EXPECT_EQ(found, expected) << c.typed;
  }
}

ZIVORA_ON_BOTH_ENGINES(StorageEngine);

// Needs no server: nothing is expected to listen on port 1 of the local machine. Building the
// executor and the database and asking for the dialect must all succeed; the failure shows as an
// SqlError at the first statement, and the timeout bounds the wait.
TEST(PostgresExecutor, ConnectsLazilyAndReportsAnUnreachableServerAtTheFirstStatement) {
  auto executor = std::make_shared<PostgresExecutor>(
      PostgresConnectionParams{{"host", "127.0.0.1"}, {"port", "1"}, {"dbname", "none"}, {"connect_timeout", "2"}});
  const AppDatabase database(executor);  // no statement, no connection
  EXPECT_EQ(database.dialect(), SqlDialect::Postgres);
  EXPECT_THROW(executor->execute(QStringLiteral("SELECT 1")), SqlError);
}

// Question marks in a string, a quoted name or a line comment stay and use up no number, so the
// one after the comment becomes $3. The comment ends at the line break, where numbering resumes,
// and an explicit ?12 keeps its number as $12.
TEST(PostgresExecutor, NumbersPlaceholdersOutsideQuotesAndComments) {
  EXPECT_EQ(PostgresExecutor::numberPlaceholders(
                QStringLiteral("SELECT '?', \"a?\" FROM t WHERE a = ? AND b = ? -- ?\nAND c = ? OR d = ?12")),
            QByteArray("SELECT '?', \"a?\" FROM t WHERE a = $1 AND b = $2 -- ?\nAND c = $3 OR d = $12"));
}

}  // namespace
}  // namespace zivora
