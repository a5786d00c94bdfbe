// The whole catalogue on both engines: every table created as its definition declares it, every default applied on
// insert, every row read back through its table's row reader.
#include <gtest/gtest.h>

#include <QSet>
#include <string>
#include <vector>

#include "core/database/table_statements.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

// Adds nothing to the engine fixture and only gives the parameterised tests their suite name.
class SchemaCatalogue : public testing::EngineTest {};

// A value of the column's own kind. Texts contain the column name, for example v-name for name, so
// two text columns read back in swapped order would show. Columns of another kind share one value
// per kind and would not.
SqlValue sampleValue(const ColumnDefinition& column) {
  switch (column.kind) {
    case ColumnKind::Text: return QStringLiteral("v-") + QLatin1String(column.sqlName);
    case ColumnKind::Int: return qint64{7};
    case ColumnKind::Real: return 2.5;
    case ColumnKind::Bool: return true;
    case ColumnKind::DateTime: return QDateTime::fromSecsSinceEpoch(1700000000);
  }
  // Reached only if the kind is none of the five above.
  return {};
}

// What a column must read back as when the insert named only the required columns: the sample if
// it was required, otherwise its constant default, otherwise null.
JsonValue expectedJson(const ColumnDefinition& column) {
  // The insert test picks the columns it fills by this same condition. If the two differed, a
  // sample would be expected where the engine had put a default.
  if (column.requiredAtInsert()) {
    const SqlValue sample = sampleValue(column);
    switch (column.kind) {
      case ColumnKind::Text: return sample.text();
      case ColumnKind::Int: return sample.integer();
      case ColumnKind::Real: return sample.real();
      case ColumnKind::Bool: return sample.boolean();
      // JSON carries milliseconds, so the sample of 1700000000 seconds is expected as
      // 1700000000000.
      case ColumnKind::DateTime: return sample.dateTime().toMSecsSinceEpoch();
    }
  }
  const ConstantDefault& d = column.constantDefault;
  switch (d.type) {
    // Not required and without a constant default: nothing fills the column, so an empty JSON
    // value is expected.
    case ConstantDefault::Type::None: return JsonValue();
    case ConstantDefault::Type::Text: return QString::fromUtf8(d.text);
    case ConstantDefault::Type::Int: return d.integer;
    case ConstantDefault::Type::Real: return d.real;
    case ConstantDefault::Type::Bool: return d.boolean;
  }
  return JsonValue();
}

TEST(SchemaCatalogue, EachTableHasItsOwnNameAndATextKey) {
  // Only the descriptors are read here. The test itself runs no statement, so default connection
  // parameters are enough.
  const AppDatabase db(std::make_shared<PostgresExecutor>(PostgresConnectionParams{}));
  QSet<QString> names;
  for (const TableDescriptor* table : db.allSchemaEntities()) {
    // Checked before the name is added, so the second table of the same name is the one reported.
    EXPECT_FALSE(names.contains(table->entityName())) << table->entityName().toStdString();
    names.insert(table->entityName());
    // A new table whose key is not called id fails here unless it is made an exception like
    // settings.
    EXPECT_EQ(table->keyColumn().sqlName(), table->entityName() == QLatin1String("settings") ? QStringLiteral("key")
                                                                                            : QStringLiteral("id"));
    EXPECT_EQ(table->keyColumn().kind(), ColumnKind::Text);
    // The key has no default to fall back on, so whoever inserts a row has to supply it.
    EXPECT_TRUE(table->keyColumn().definition().requiredAtInsert());
  }
}

// A column as the engine reports it: name, type, NOT NULL, and whether it has a default.
std::string describe(const QString& name, const QString& type, bool notNull, bool hasDefault) {
  // Declared and reported columns both pass through here, so they can be compared as plain text. A
  // boolean with a default on SQLite becomes "is_system INTEGER NOT NULL DEFAULT". The value of
  // the default is not part of it.
  return (name + u' ' + type + (notNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL")) +
          (hasDefault ? QStringLiteral(" DEFAULT") : QString()))
      .toStdString();
}

// The type each engine gives a column of that kind.
QString engineType(ColumnKind kind, bool sqlite) {
  // These are the names the catalogue reports, which can differ from those in the CREATE
  // statement: a column created as float8 is reported as double precision.
  switch (kind) {
    case ColumnKind::Text: return sqlite ? QStringLiteral("TEXT") : QStringLiteral("text");
    case ColumnKind::Real: return sqlite ? QStringLiteral("REAL") : QStringLiteral("double precision");
    case ColumnKind::Bool: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("boolean");
    case ColumnKind::Int:
    // Dates are stored as whole numbers, so the engine cannot tell them from integer columns.
    case ColumnKind::DateTime: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
  }
  return {};
}

TEST_P(SchemaCatalogue, EveryTableIsCreatedAsItsDefinitionDeclaresIt) {
  database().createAllTables();
  for (const TableDescriptor* table : database().allSchemaEntities()) {
    std::vector<std::string> declared;
    for (const ColumnDefinition& column : table->definition().columns) {
      declared.push_back(describe(QLatin1String(column.sqlName), engineType(column.kind, isSqlite()), !column.nullable,
                                  column.hasDefault()));
    }
    std::vector<std::string> reported;
    const auto report = [&](const ResultRow& row) {
      // The engines answer the third column in opposite senses: SQLite gives 1 for NOT NULL,
      // PostgreSQL gives NO for nullable. The fourth is the default's expression, null when there
      // is none.
      reported.push_back(describe(row.text(0), row.text(1), row.text(2) == u"1" || row.text(2) == u"NO", !row.isNull(3)));
    };
    if (isSqlite()) {
      // The name notnull is quoted because it is also an operator in SQLite.
      executor().run(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)"),
                     std::vector<SqlValue>{table->entityName()}, report);
    } else {
      // The schema condition keeps out tables of the same name in other schemas. The order by
      // position matters because the lists are compared element by element.
      executor().run(QStringLiteral("SELECT column_name, data_type, is_nullable, column_default "
                                    "FROM information_schema.columns WHERE table_schema = current_schema() "
                                    "AND table_name = ? ORDER BY ordinal_position"),
                     std::vector<SqlValue>{table->entityName()}, report);
    }
    EXPECT_EQ(reported, declared) << table->entityName().toStdString();
  }
}

TEST_P(SchemaCatalogue, EveryTableStoresItsDefaultsAndReadsBack) {
  database().createAllTables();
// A macro and not a loop over the descriptors, because each table has a row type of its own and
// reading rows back needs it at compile time. Each table gets one row with the required columns
// only, so the engine fills in the rest. The JSON entries are then matched by position with the
// column definitions, first the name and then the value.
#define ZV_CHECK_TABLE(accessor, Table)                                                                     \
  {                                                                                                         \
    const Table& table = database().accessor();                                                             \
    ColumnMap required;                                                                                     \
    for (const ColumnDefinition& column : table.definition().columns)                                      \
      if (column.requiredAtInsert()) required.add(column, sampleValue(column));                            \
    EXPECT_TRUE(table.validateIntegrity(required, true).empty()) << #accessor;                              \
    sql::insertColumns(database(), table, required, sql::InsertMode::Plain);                                \
    const auto rows = sql::select(database(), table);                                                       \
    ASSERT_EQ(rows.size(), 1u) << #accessor;                                                                \
    const JsonObject json = rows.front().toJson();                                                          \
    ASSERT_EQ(json.entries().size(), table.definition().columns.size()) << #accessor;                      \
    for (size_t i = 0; i < json.entries().size(); ++i) {                                                    \
      const ColumnDefinition& column = table.definition().columns[i];                                      \
      EXPECT_EQ(json.entries()[i].first, QLatin1String(column.fieldName)) << #accessor;                     \
      EXPECT_EQ(json.entries()[i].second.toJson(), expectedJson(column).toJson())                          \
          << #accessor << "." << column.sqlName;                                                            \
    }                                                                                                       \
  }
  // Expands the check once for every table in the schema list. A failed ASSERT inside it returns
  // from the whole test, so the tables after it are not checked.
  ZV_SCHEMA_TABLES(ZV_CHECK_TABLE)
#undef ZV_CHECK_TABLE
}

TEST_P(SchemaCatalogue, BooleanColumnsRefuseOtherValuesOnSqliteAndAreNativeOnPostgres) {
  database().createAllTables();
  int booleans = 0;
  for (const TableDescriptor* table : database().allSchemaEntities()) {
    for (const ColumnDescriptor& column : table->columns()) {
      if (column.kind() != ColumnKind::Bool) continue;
      ++booleans;
      // A row that is valid but for the boolean column, which gets the integer 2.
      ColumnMap row;
      for (const ColumnDefinition& other : table->definition().columns) {
        // Compared by address, so the descriptor must refer to the entry in the table's own column
        // list and not to a copy. With a copy the 2 would never be put in.
        if (&other == &column.definition()) row.add(other, qint64{2});
        else if (other.requiredAtInsert()) row.add(other, sampleValue(other));
      }
      EXPECT_THROW(sql::insertColumns(database(), *table, row, sql::InsertMode::Plain), SqlError)
          << column.sqlName().toStdString();
      // Read right after the refused insert, before another statement can replace the last error.
      // SQLite refuses the 2 through the column's CHECK, PostgreSQL because an integer is no
      // boolean, hence the two codes.
      EXPECT_EQ(executor().lastError().engineCode(), isSqlite() ? QStringLiteral("275") : QStringLiteral("42804"))
          << column.sqlName().toStdString();
      // Only PostgreSQL is asked for the type, since SQLite would report INTEGER for these
      // columns.
      if (!isSqlite()) {
        QString type;
        executor().run(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = ? AND column_name = ?"),
                       std::vector<SqlValue>{table->entityName(), column.sqlName()},
                       [&](const ResultRow& row) { type = row.text(0); });
        EXPECT_EQ(type, QStringLiteral("boolean"));
      }
    }
  }
  // Without this the test would also pass if the loops found no boolean column at all and checked
  // nothing.
  EXPECT_GT(booleans, 20);
}

// Parameterised tests run only once they are instantiated. The plain TEST above takes no engine
// and does not depend on this line.
ZIVORA_ON_BOTH_ENGINES(SchemaCatalogue);

}  // namespace
}  // namespace zivora
