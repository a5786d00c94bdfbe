// The whole catalogue on both engines: every table created, every default applied on insert,
// every row read back through its table's row reader.
#include <gtest/gtest.h>

#include "core/database/table_statements.h"
#include "support/engine_fixture.h"

namespace zivora {
namespace {

class SchemaCatalogue : public testing::EngineTest {};

SqlValue sampleValue(const ColumnDefinition& column) {
  switch (column.kind) {
    case ColumnKind::Text: return QStringLiteral("v-") + QLatin1String(column.sqlName);
    case ColumnKind::Int: return qint64{7};
    case ColumnKind::Real: return 2.5;
    case ColumnKind::Bool: return true;
    case ColumnKind::DateTime: return QDateTime::fromSecsSinceEpoch(1700000000);
  }
  return {};
}

JsonValue expectedJson(const ColumnDefinition& column) {
  if (column.requiredAtInsert()) {
    const SqlValue sample = sampleValue(column);
    switch (column.kind) {
      case ColumnKind::Text: return sample.text();
      case ColumnKind::Int: return sample.integer();
      case ColumnKind::Real: return sample.real();
      case ColumnKind::Bool: return sample.boolean();
      case ColumnKind::DateTime: return sample.dateTime().toMSecsSinceEpoch();
    }
  }
  const ConstantDefault& d = column.constantDefault;
  switch (d.type) {
    case ConstantDefault::Type::None: return JsonValue();
    case ConstantDefault::Type::Text: return QString::fromUtf8(d.text);
    case ConstantDefault::Type::Int: return d.integer;
    case ConstantDefault::Type::Real: return d.real;
    case ConstantDefault::Type::Bool: return d.boolean;
  }
  return JsonValue();
}

TEST(SchemaCatalogue, ListsTheFortyTwoTablesInOrder) {
  const AppDatabase db(std::make_shared<PostgresExecutor>(PostgresConnectionParams{}));
  const auto tables = db.allSchemaEntities();
  ASSERT_EQ(tables.size(), 42u);
  EXPECT_EQ(tables.front()->entityName(), QStringLiteral("settings"));
  EXPECT_EQ(tables[7]->entityName(), QStringLiteral("sales"));
  EXPECT_EQ(tables[27]->entityName(), QStringLiteral("app_roles"));
  EXPECT_EQ(tables.back()->entityName(), QStringLiteral("combo_slot_options"));
  for (const TableDescriptor* table : tables) {
    EXPECT_EQ(table->keyColumn().sqlName(), table->entityName() == QLatin1String("settings") ? QStringLiteral("key")
                                                                                            : QStringLiteral("id"));
    EXPECT_EQ(table->keyColumn().kind(), ColumnKind::Text);
    EXPECT_TRUE(table->keyColumn().definition().requiredAtInsert());
  }
}

TEST_P(SchemaCatalogue, EveryTableStoresItsDefaultsAndReadsBack) {
  database().createAllTables();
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
        if (&other == &column.definition()) row.add(other, qint64{2});
        else if (other.requiredAtInsert()) row.add(other, sampleValue(other));
      }
      EXPECT_THROW(sql::insertColumns(database(), *table, row, sql::InsertMode::Plain), SqlError)
          << column.sqlName().toStdString();
      EXPECT_EQ(executor().lastError().engineCode(), isSqlite() ? QStringLiteral("275") : QStringLiteral("42804"))
          << column.sqlName().toStdString();
      if (!isSqlite()) {
        QString type;
        executor().run(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_name = ? AND column_name = ?"),
                       std::vector<SqlValue>{table->entityName(), column.sqlName()},
                       [&](const ResultRow& row) { type = row.text(0); });
        EXPECT_EQ(type, QStringLiteral("boolean"));
      }
    }
  }
  EXPECT_GT(booleans, 20);
}

ZIVORA_ON_BOTH_ENGINES(SchemaCatalogue);

}  // namespace
}  // namespace zivora
