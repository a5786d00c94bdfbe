/*
 * Holds the schema changes as data and turns them into SQL for either engine. A raw step carries
 * its own column definitions, which RawStatement::sql() writes out. A column step names only
 * tables and columns, whose definitions come from the current schema. The indexes form a third
 * list, with SQL that is the same for both engines. The lists themselves run nothing: a caller
 * picks steps with runsFor() and sends their statements.
 */
#include "core/database/migration_steps.h"

#include <QStringList>

#include "core/database/schema/column_descriptor.h"

namespace zivora {
namespace {

QString quoted(const char* name) { return quoteIdentifier(QString::fromLatin1(name)); }

// The single column matters: sql() reads only the first column of an AddColumn. The statement
// keeps the pointers and not copies of the text, so pass string literals.
RawStatement add(const char* table, const char* column, const char* definition) {
  return {RawStatement::Form::AddColumn, table, {{column, definition}}};
}

// The columns must include "id", because sql() closes every created table with a primary key on
// it.
RawStatement create(const char* table, std::vector<RawStatement::Column> columns) {
  return {RawStatement::Form::CreateTable, table, std::move(columns)};
}

// A column's definition as sent: PostgreSQL's REAL is single precision, too coarse for money
// (250000.01 reads back as 250000.02), so there a REAL column is made DOUBLE PRECISION.
QString definitionFor(SqlDialect dialect, const char* definition) {
  const QLatin1String text(definition);
  const QLatin1String real("REAL");
  // REAL must be the whole definition or be followed by a space, so a longer word that merely
  // starts with it stays as it is. The size test comes first because it keeps the index that
  // follows within the text.
  if (dialect == SqlDialect::Postgres && text.startsWith(real) && (text.size() == real.size() || text[real.size()] == u' ')) {
    // The rest keeps its leading space: "REAL NOT NULL DEFAULT 0" becomes "DOUBLE PRECISION NOT
    // NULL DEFAULT 0", and a bare "REAL" leaves nothing to append.
    return QStringLiteral("DOUBLE PRECISION") + text.sliced(real.size());
  }
  // Other types go out as written on both engines. An INTEGER is therefore still 32 bits wide on
  // PostgreSQL; MigrationColumnTypes is what widens such columns.
  return text;
}

}  // namespace

// For add("sales", "tpe_reference", "TEXT") this gives ALTER TABLE sales ADD COLUMN tpe_reference
// TEXT on SQLite, with both names quoted, and the same with IF NOT EXISTS on PostgreSQL. On
// SQLite, sending it for a column that is already there is an error.
QString RawStatement::sql(SqlDialect dialect) const {
  if (form == Form::AddColumn) {
    // Needs at least one column, which add() supplies; front() of an empty list is undefined.
    const Column& column = columns.front();
    return QStringLiteral("ALTER TABLE ") + quoted(table) +
           (dialect == SqlDialect::Postgres ? QStringLiteral(" ADD COLUMN IF NOT EXISTS ") : QStringLiteral(" ADD COLUMN ")) +
           quoted(column.name) + QLatin1Char(' ') + definitionFor(dialect, column.definition);
  }
  QStringList parts;
  for (const Column& column : columns) {
    parts << quoted(column.name) + QLatin1Char(' ') + definitionFor(dialect, column.definition);
  }
  // The key is a constraint of its own after the columns, so the definition of "id" does not
  // repeat it.
  parts << QStringLiteral("PRIMARY KEY (\"id\")");
  // A table that already exists is kept as it is, even when its columns differ from these, so
  // running the step again does not bring an older table up to this definition.
  return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table) + QStringLiteral(" (") +
         parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// IF NOT EXISTS compares the name alone. An index whose columns change here under the same name
// stays in its old form in databases that already have it, so a changed index needs a new name.
QString SchemaIndex::sql() const {
  QStringList names;
  for (const char* column : columns) names << QLatin1String(column);
  // Names go in unquoted, so they must be plain lower-case words that are not reserved. The login
  // code entry gives CREATE UNIQUE INDEX IF NOT EXISTS idx_users_login_code ON users (login_code).
  return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(name), QLatin1String(table), names.join(QStringLiteral(", ")));
}

// Built on the first call and kept until the program ends, so callers may hold the reference. A
// database stored at 9 skips the steps marked 5 to 9 and runs those from 10 on, since a step runs
// only when the stored version is lower than its number.
const std::vector<RawStep>& rawSteps() {
  // Every NOT NULL column added to an existing table has a DEFAULT, because the rows already there
  // need a value; one without it would be refused. Order within a step counts too: at 15,
  // debt_payments comes last, so a failed column before it ends the step without creating the
  // table.
  static const std::vector<RawStep> steps = {
      {5,
       "[DB] Note adding sales columns: ",
       {add("sales", "points_earned", "INTEGER NOT NULL DEFAULT 0"),
        add("sales", "points_redeemed", "INTEGER NOT NULL DEFAULT 0"),
        add("sales", "discount_from_points", "REAL NOT NULL DEFAULT 0"),
        add("sales", "synced", "BOOLEAN NOT NULL DEFAULT FALSE")}},
      {7, "[DB] Note adding supplier_id: ", {add("supplier_debts", "supplier_id", "TEXT")}},
      {8, "[DB] Note adding tpe_reference: ", {add("sales", "tpe_reference", "TEXT")}},
      {9,
       "[DB] Note creating ticket_counters: ",
       {create("ticket_counters",
               {{"id", "TEXT NOT NULL"}, {"next_value", "INTEGER NOT NULL DEFAULT 1"}, {"counter_date", "TEXT NOT NULL"}})}},
      {10,
       "[DB] Note adding parent_id/type to products: ",
       {add("products", "parent_id", "TEXT"), add("products", "type", "TEXT NOT NULL DEFAULT 'simple'")}},
      {11,
       "[DB] Note creating receipt_templates: ",
       {create("receipt_templates", {{"id", "TEXT NOT NULL"},
                                     {"name", "TEXT NOT NULL"},
                                     {"width_mm", "REAL NOT NULL DEFAULT 80"},
                                     {"margin", "REAL NOT NULL DEFAULT 0"},
                                     {"fields", "TEXT NOT NULL DEFAULT '[]'"},
                                     {"created_at", "TEXT NOT NULL"}})}},
      {13,
       "[DB] Note adding description columns: ",
       {add("products", "description", "TEXT"), add("product_variants", "description", "TEXT")}},
      {14,
       "[DB] Note adding paid_amount columns: ",
       {add("customer_debts", "paid_amount", "REAL NOT NULL DEFAULT 0"),
        add("supplier_debts", "paid_amount", "REAL NOT NULL DEFAULT 0")}},
      {15,
       "[DB] Note adding v15 columns: ",
       {add("sales", "amount_received", "REAL NOT NULL DEFAULT 0"), add("sales", "amount_change", "REAL NOT NULL DEFAULT 0"),
        add("returns", "return_type", "TEXT NOT NULL DEFAULT 'refund'"), add("returns", "exchange_product_id", "TEXT"),
        add("returns", "exchange_variant_id", "TEXT"), add("returns", "exchange_product_name", "TEXT"),
        add("customer_debts", "created_by", "TEXT"), add("customer_debts", "created_by_name", "TEXT"),
        add("supplier_debts", "created_by", "TEXT"), add("supplier_debts", "created_by_name", "TEXT"),
        create("debt_payments", {{"id", "TEXT NOT NULL"},
                                 {"debt_type", "TEXT NOT NULL"},
                                 {"debt_id", "TEXT NOT NULL"},
                                 {"amount", "REAL NOT NULL"},
                                 {"description", "TEXT"},
                                 {"processed_by", "TEXT"},
                                 {"processed_by_name", "TEXT"},
                                 {"created_at", "TEXT NOT NULL"}})}},
      {16, "[DB] Note adding is_active_in_pos: ", {add("products", "is_active_in_pos", "BOOLEAN NOT NULL DEFAULT TRUE")}},
      {17, "[DB] Note adding reference to sales: ", {add("sales", "reference", "TEXT NOT NULL DEFAULT ''")}},
      {18,
       "[DB] Note adding min_stock_alert: ",
       {add("products", "min_stock_alert", "INTEGER NOT NULL DEFAULT 0"),
        add("product_variants", "min_stock_alert", "INTEGER NOT NULL DEFAULT 0")}},
      {19,
       "[DB] Note adding purchase_price/discount: ",
       {add("products", "purchase_price", "REAL NOT NULL DEFAULT 0"),
        add("product_variants", "purchase_price", "REAL NOT NULL DEFAULT 0"),
        add("customers", "customer_type", "TEXT NOT NULL DEFAULT 'individual'"),
        add("customers", "discount_pct", "REAL NOT NULL DEFAULT 0")}},
      {20, "[DB] Note adding sale_reference to customer_debts: ", {add("customer_debts", "sale_reference", "TEXT")}},
  };
  return steps;
}

// The entries are not sorted by version, and each one tests the stored version by itself. A
// database at 23 runs the cash_sessions entry and then 27, 25, 24, 29 and 30. One at 22 runs the
// same except cash_sessions, which starts from 23.
const std::vector<ColumnStep>& columnSteps() {
  // A note without "%1" belongs to a step whose columns all share one name, so the text can spell
  // it out. A step that adds differently named columns needs "%1" to tell which one failed.
  static const std::vector<ColumnStep> steps = {
      {21, "[DB] Note adding staff_id to expenses: ", {{"expenses", "staff_id"}}},
      {22, "[DB] Note adding %1 to products: ", {{"products", "is_rentable"}, {"products", "rental_note"}}},
      // Cash sessions came at 23 without these two; below 23 the create-all makes the table whole.
      {.below = 24,
       .note = "[DB] Note adding %1: ",
       .columns = {{"cash_sessions", "station"}, {"cash_sessions", "cashier_id"}},
       .from = 23},
      {27,
       "[DB] Note adding %1: ",
       {{"products", "ingredients"},
        {"products", "accepts_extras"},
        {"products", "is_combo"},
        {"sales", "consumption_type"},
        {"sales", "pager_number"},
        {"sales", "table_name"},
        {"sale_items", "details"}}},
      {25, "[DB] Note adding subcategory_id: ", {{"products", "subcategory_id"}}},
      {24,
       "[DB] Note adding cash_session_id: ",
       {{"sales", "cash_session_id"},
        {"returns", "cash_session_id"},
        {"debt_payments", "cash_session_id"},
        {"rental_payments", "cash_session_id"}}},
      {29, "[DB] Note adding %1 to sales: ", {{"sales", "debt_deducted"}}},
      {30, "[DB] Note adding %1 to sales: ", {{"sales", "points_kept_back"}}},
  };
  return steps;
}

// Some of these columns, such as the reference and cash_session_id of sales, are added by the
// steps above, so in an upgraded database the indexes can be made only after the steps have run.
// The unique one also needs the shared login codes separated first.
const std::vector<SchemaIndex>& schemaIndexes() {
  // Column order matters: an index serves conditions on its leading columns. With cash_session_id
  // before sold_at, one session's rows are found and then narrowed by moment, while a search by
  // sold_at alone needs an index that starts with it. Where a query is to be answered from the
  // index alone, every column it reads must be listed, or the engine goes back to the table's
  // rows.
  static const std::vector<SchemaIndex> indexes = {
      {"idx_sales_sold_at", "sales", {"sold_at"}},
      {"idx_sales_cash_session", "sales", {"cash_session_id"}},
      {"idx_sale_items_sale", "sale_items", {"sale_id"}},
      {"idx_returns_returned_at", "returns", {"returned_at"}},
      {"idx_expenses_date", "expenses", {"expense_date"}},
      {"idx_stock_movements_product", "stock_movements", {"product_id"}},
      {"idx_rental_payments_rental", "rental_payments", {"rental_id"}},
      {"idx_cash_sessions_open", "cash_sessions", {"station", "closed_at"}},
      {"idx_products_parent", "products", {"parent_id"}},
      {"idx_event_orders_due", "event_orders", {"status", "due_at"}},
      {"idx_event_payments_paid", "event_order_payments", {"paid_at"}},
      {"idx_material_movements_material", "material_movements", {"material_id"}},
      {"idx_recipes_product", "product_recipes", {"product_id"}},
      {"idx_table_tab_items_tab", "table_tab_items", {"tab_id"}},
      // The history search and the returns find a sale by its reference without reading every sale.
      {"idx_sales_reference", "sales", {"reference"}},
      // A cash session's money rows: those stamped with its id, and by their moment those
      // stamped with none.
      {"idx_sales_session_sold_at", "sales", {"cash_session_id", "sold_at"}},
      {"idx_returns_session_returned_at", "returns", {"cash_session_id", "returned_at"}},
      {"idx_debt_payments_session", "debt_payments", {"cash_session_id", "created_at"}},
      {"idx_rental_payments_session", "rental_payments", {"cash_session_id", "paid_at"}},
      {"idx_event_payments_session", "event_order_payments", {"cash_session_id", "paid_at"}},
      {"idx_cash_movements_session", "cash_movements", {"session_id", "created_at"}},
      // Two tills adding the same login code at once: the second write fails.
      {"idx_users_login_code", "users", {"login_code"}, true},
      // The customers list reads a page in name order and sums only that page's unpaid debts.
      {"idx_customers_name", "customers", {"name", "id"}},
      {"idx_customer_debts_customer", "customer_debts", {"customer_id", "is_paid"}},
      // Goods taken back from a sale on credit find its debt, under the lock of the return's write.
      {"idx_customer_debts_sale_reference", "customer_debts", {"sale_reference"}},
      // The statistics sum and group a year of sales and of their lines from these alone, without
      // reading a row of either table.
      {"idx_sales_sold_at_amounts",
       "sales",
       {"sold_at", "id", "total", "payment_method", "discount", "discount_from_points"}},
      {"idx_sale_items_sale_product", "sale_items", {"sale_id", "product_name", "quantity", "subtotal"}},
      // The day's highest ticket number, under every ticket drawn, is read from this index alone.
      {"idx_sales_sold_at_ticket", "sales", {"sold_at", "ticket_number"}},
  };
  return indexes;
}

}  // namespace zivora
