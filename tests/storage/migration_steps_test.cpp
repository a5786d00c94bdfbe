// The exact statements and notes of the versioned steps and of the indexes.
#include "core/database/migration_steps.h"

#include <gtest/gtest.h>

#include "printers.h"

namespace zivora {
namespace {

const RawStep& rawStepBelow(int version) {
  for (const RawStep& step : rawSteps()) {
    if (step.below == version) return step;
  }
  throw std::logic_error("no raw step below " + std::to_string(version));
}

TEST(MigrationSteps, RawStatementsAreWrittenOutExactly) {
  const RawStatement& addColumn = rawStepBelow(8).statements.front();
  EXPECT_EQ(addColumn.sql(SqlDialect::Postgres), QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN IF NOT EXISTS "tpe_reference" TEXT)"));
  EXPECT_EQ(addColumn.sql(SqlDialect::Sqlite), QStringLiteral(R"(ALTER TABLE "sales" ADD COLUMN "tpe_reference" TEXT)"));

  const QString createTable = QStringLiteral(
      R"(CREATE TABLE IF NOT EXISTS "ticket_counters" ("id" TEXT NOT NULL, "next_value" INTEGER NOT NULL DEFAULT 1, )"
      R"("counter_date" TEXT NOT NULL, PRIMARY KEY ("id")))");
  EXPECT_EQ(rawStepBelow(9).statements.front().sql(SqlDialect::Postgres), createTable);
  EXPECT_EQ(rawStepBelow(9).statements.front().sql(SqlDialect::Sqlite), createTable);
}

TEST(MigrationSteps, StepsRunInTheirOrderWithTheirNotes) {
  const std::vector<std::pair<int, QString>> raw = {
      {5, "[DB] Note adding sales columns: "},
      {7, "[DB] Note adding supplier_id: "},
      {8, "[DB] Note adding tpe_reference: "},
      {9, "[DB] Note creating ticket_counters: "},
      {10, "[DB] Note adding parent_id/type to products: "},
      {11, "[DB] Note creating receipt_templates: "},
      {13, "[DB] Note adding description columns: "},
      {14, "[DB] Note adding paid_amount columns: "},
      {15, "[DB] Note adding v15 columns: "},
      {16, "[DB] Note adding is_active_in_pos: "},
      {17, "[DB] Note adding reference to sales: "},
      {18, "[DB] Note adding min_stock_alert: "},
      {19, "[DB] Note adding purchase_price/discount: "},
      {20, "[DB] Note adding sale_reference to customer_debts: "},
  };
  std::vector<std::pair<int, QString>> actualRaw;
  for (const RawStep& step : rawSteps()) actualRaw.emplace_back(step.below, QString::fromLatin1(step.note));
  EXPECT_EQ(actualRaw, raw);

  // The cash-session columns run below 24: a database of 22 or below lacks them as well.
  const std::vector<std::pair<int, QString>> columns = {
      {21, "[DB] Note adding staff_id to expenses: "}, {22, "[DB] Note adding %1 to products: "},
      {24, "[DB] Note adding %1: "},                   {27, "[DB] Note adding %1: "},
      {25, "[DB] Note adding subcategory_id: "},       {24, "[DB] Note adding cash_session_id: "},
  };
  std::vector<std::pair<int, QString>> actualColumns;
  for (const ColumnStep& step : columnSteps()) actualColumns.emplace_back(step.below, QString::fromLatin1(step.note));
  EXPECT_EQ(actualColumns, columns);
}

TEST(MigrationSteps, IndexStatementsNameTheirColumnsInOrder) {
  ASSERT_EQ(schemaIndexes().size(), 21u);
  EXPECT_EQ(schemaIndexes()[7].sql(),
            QStringLiteral("CREATE INDEX IF NOT EXISTS idx_cash_sessions_open ON cash_sessions (station, closed_at)"));
  EXPECT_EQ(schemaIndexes()[0].sql(), QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sales_sold_at ON sales (sold_at)"));
}

}  // namespace
}  // namespace zivora
