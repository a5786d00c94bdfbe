/*
 * Rebuilds the tables of an earlier schema version on a database that has none of them, by
 * replaying an ordered list of statements. buildOldSchema runs those whose first version is at or
 * below the one asked for, then has recordSchemaVersion mark the database, all in one transaction.
 * The mark is SQLite's user_version, or in PostgreSQL the comment on the "settings" table, which
 * must therefore exist before a mark is written or wiped. forgetSchemaVersion removes the mark and
 * leaves tables and rows alone, which gives an old schema that does not tell its version.
 */
#include "support/old_schema.h"

namespace zivora::test {

namespace {

// A statement and the first version whose schema contains its result. Types are written the way
// the old statements wrote them, which both engines accept.
struct OldStatement {
  // An entry stays in for the versions after its own: one at 15 is left out for 14 and run for 15,
  // 16 and 27. No entry drops or renames anything, so a schema only grows from one version to the
  // next.
  int since;
  // The same text goes to both engines, but the types differ in width: in PostgreSQL REAL has four
  // bytes and INTEGER 32 bits, where SQLite keeps eight-byte reals and integers up to 64 bits.
  // Test rows need values that fit the narrower ones.
  const char* sql;
};

// Run from top to bottom, so a table's CREATE must stand above the ALTERs that widen it, and
// versions rise down the list. At 23 "cash_sessions" has no "station"; at 24 it gains one.
// Versions without an entry (2, 3, 4, 6, 12, 26) get the tables of the version before them and
// differ only in the mark. A NOT NULL column added by ALTER needs its DEFAULT, without which
// SQLite refuses the statement. No foreign keys are declared, so rows can be inserted in any
// order. "created_at" is TEXT in "receipt_templates" and "debt_payments", INTEGER in the other
// tables that have it.
const OldStatement oldStatements[] = {
    {1, R"(CREATE TABLE "settings" ("key" TEXT NOT NULL, "value" TEXT NOT NULL, PRIMARY KEY ("key")))"},
    {1, R"(CREATE TABLE "sales" ("id" TEXT NOT NULL, "ticket_number" INTEGER NOT NULL, "total" REAL NOT NULL, )"
        R"("discount" REAL NOT NULL, "payment_method" TEXT NOT NULL, "sold_at" INTEGER NOT NULL, "processed_by" TEXT, )"
        R"("processed_by_name" TEXT, "customer_id" TEXT, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "sale_items" ("id" TEXT NOT NULL, "sale_id" TEXT NOT NULL, "product_id" TEXT, "variant_id" TEXT, )"
        R"("product_name" TEXT NOT NULL, "quantity" INTEGER NOT NULL, "unit_price" REAL NOT NULL, "subtotal" REAL NOT NULL, )"
        R"(PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "returns" ("id" TEXT NOT NULL, "ticket_number" INTEGER NOT NULL, "sale_id" TEXT, "total" REAL NOT NULL, )"
        R"("reason" TEXT, "returned_at" INTEGER NOT NULL, "processed_by" TEXT, "processed_by_name" TEXT, "customer_id" TEXT, )"
        R"("synced" BOOLEAN NOT NULL DEFAULT FALSE, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "products" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "slug" TEXT NOT NULL, "sku" TEXT, "price" REAL, )"
        R"("promo_price" REAL, "image" TEXT, "category" TEXT, "is_variable" BOOLEAN NOT NULL, "stock" INTEGER NOT NULL, )"
        R"("warehouse_stock" INTEGER NOT NULL, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "product_variants" ("id" TEXT NOT NULL, "product_id" TEXT NOT NULL, "name" TEXT NOT NULL, "sku" TEXT, )"
        R"("price" REAL, "image" TEXT, "stock" INTEGER NOT NULL, "warehouse_stock" INTEGER NOT NULL, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "customers" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "phone" TEXT NOT NULL, "email" TEXT, )"
        R"("address" TEXT, "points" INTEGER NOT NULL, "total_spent" REAL NOT NULL, "created_at" INTEGER NOT NULL, )"
        R"(PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "customer_debts" ("id" TEXT NOT NULL, "customer_id" TEXT, "customer_name" TEXT NOT NULL, )"
        R"("customer_phone" TEXT, "amount" REAL NOT NULL, "description" TEXT, "is_paid" BOOLEAN NOT NULL, )"
        R"("due_date" INTEGER NOT NULL, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "supplier_debts" ("id" TEXT NOT NULL, "supplier_name" TEXT NOT NULL, "supplier_phone" TEXT, )"
        R"("amount" REAL NOT NULL, "description" TEXT, "is_paid" BOOLEAN NOT NULL, "due_date" INTEGER NOT NULL, )"
        R"("created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "users" ("id" TEXT NOT NULL, "login_code" TEXT NOT NULL, "name" TEXT NOT NULL, )"
        R"("password_hash" TEXT NOT NULL, "role" TEXT NOT NULL, "must_change_password" BOOLEAN NOT NULL, )"
        R"("is_active" BOOLEAN NOT NULL, "created_by" TEXT, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id")))"},
    {1, R"(CREATE TABLE "expenses" ("id" TEXT NOT NULL, "label" TEXT NOT NULL, "type" TEXT NOT NULL, "amount" REAL NOT NULL, )"
        R"("description" TEXT, "expense_date" INTEGER NOT NULL, "created_by" TEXT, "created_at" INTEGER NOT NULL, )"
        R"(PRIMARY KEY ("id")))"},
    {5, R"(ALTER TABLE "sales" ADD COLUMN "points_earned" INTEGER NOT NULL DEFAULT 0)"},
    {5, R"(ALTER TABLE "sales" ADD COLUMN "points_redeemed" INTEGER NOT NULL DEFAULT 0)"},
    {5, R"(ALTER TABLE "sales" ADD COLUMN "discount_from_points" REAL NOT NULL DEFAULT 0)"},
    {5, R"(ALTER TABLE "sales" ADD COLUMN "synced" BOOLEAN NOT NULL DEFAULT FALSE)"},
    {7, R"(ALTER TABLE "supplier_debts" ADD COLUMN "supplier_id" TEXT)"},
    {8, R"(ALTER TABLE "sales" ADD COLUMN "tpe_reference" TEXT)"},
    {9, R"(CREATE TABLE IF NOT EXISTS "ticket_counters" ("id" TEXT NOT NULL, "next_value" INTEGER NOT NULL DEFAULT 1, )"
        R"("counter_date" TEXT NOT NULL, PRIMARY KEY ("id")))"},
    {10, R"(ALTER TABLE "products" ADD COLUMN "parent_id" TEXT)"},
    {10, R"(ALTER TABLE "products" ADD COLUMN "type" TEXT NOT NULL DEFAULT 'simple')"},
    {11, R"(CREATE TABLE IF NOT EXISTS "receipt_templates" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, )"
         R"("width_mm" REAL NOT NULL DEFAULT 80, "margin" REAL NOT NULL DEFAULT 0, "fields" TEXT NOT NULL DEFAULT '[]', )"
         R"("created_at" TEXT NOT NULL, PRIMARY KEY ("id")))"},
    {13, R"(ALTER TABLE "products" ADD COLUMN "description" TEXT)"},
    {13, R"(ALTER TABLE "product_variants" ADD COLUMN "description" TEXT)"},
    {14, R"(ALTER TABLE "customer_debts" ADD COLUMN "paid_amount" REAL NOT NULL DEFAULT 0)"},
    {14, R"(ALTER TABLE "supplier_debts" ADD COLUMN "paid_amount" REAL NOT NULL DEFAULT 0)"},
    {15, R"(ALTER TABLE "sales" ADD COLUMN "amount_received" REAL NOT NULL DEFAULT 0)"},
    {15, R"(ALTER TABLE "sales" ADD COLUMN "amount_change" REAL NOT NULL DEFAULT 0)"},
    {15, R"(ALTER TABLE "returns" ADD COLUMN "return_type" TEXT NOT NULL DEFAULT 'refund')"},
    {15, R"(ALTER TABLE "returns" ADD COLUMN "exchange_product_id" TEXT)"},
    {15, R"(ALTER TABLE "returns" ADD COLUMN "exchange_variant_id" TEXT)"},
    {15, R"(ALTER TABLE "returns" ADD COLUMN "exchange_product_name" TEXT)"},
    {15, R"(ALTER TABLE "customer_debts" ADD COLUMN "created_by" TEXT)"},
    {15, R"(ALTER TABLE "customer_debts" ADD COLUMN "created_by_name" TEXT)"},
    {15, R"(ALTER TABLE "supplier_debts" ADD COLUMN "created_by" TEXT)"},
    {15, R"(ALTER TABLE "supplier_debts" ADD COLUMN "created_by_name" TEXT)"},
    {15, R"(CREATE TABLE IF NOT EXISTS "debt_payments" ("id" TEXT NOT NULL, "debt_type" TEXT NOT NULL, )"
         R"("debt_id" TEXT NOT NULL, "amount" REAL NOT NULL, "description" TEXT, "processed_by" TEXT, )"
         R"("processed_by_name" TEXT, "created_at" TEXT NOT NULL, PRIMARY KEY ("id")))"},
    {16, R"(ALTER TABLE "products" ADD COLUMN "is_active_in_pos" BOOLEAN NOT NULL DEFAULT TRUE)"},
    {17, R"(ALTER TABLE "sales" ADD COLUMN "reference" TEXT NOT NULL DEFAULT '')"},
    {18, R"(ALTER TABLE "products" ADD COLUMN "min_stock_alert" INTEGER NOT NULL DEFAULT 0)"},
    {18, R"(ALTER TABLE "product_variants" ADD COLUMN "min_stock_alert" INTEGER NOT NULL DEFAULT 0)"},
    {19, R"(ALTER TABLE "products" ADD COLUMN "purchase_price" REAL NOT NULL DEFAULT 0)"},
    {19, R"(ALTER TABLE "product_variants" ADD COLUMN "purchase_price" REAL NOT NULL DEFAULT 0)"},
    {19, R"(ALTER TABLE "customers" ADD COLUMN "customer_type" TEXT NOT NULL DEFAULT 'individual')"},
    {19, R"(ALTER TABLE "customers" ADD COLUMN "discount_pct" REAL NOT NULL DEFAULT 0)"},
    {20, R"(ALTER TABLE "customer_debts" ADD COLUMN "sale_reference" TEXT)"},
    {21, R"(ALTER TABLE "expenses" ADD COLUMN "staff_id" TEXT)"},
    {22, R"(ALTER TABLE "products" ADD COLUMN "is_rentable" BOOLEAN NOT NULL DEFAULT FALSE)"},
    {22, R"(ALTER TABLE "products" ADD COLUMN "rental_note" TEXT)"},
    // Rental payments came at 22 and cash sessions at 23, both without the columns added at 24.
    {22, R"(CREATE TABLE "rental_payments" ("id" TEXT NOT NULL, "rental_id" TEXT NOT NULL, "amount" REAL NOT NULL, )"
         R"("method" TEXT NOT NULL DEFAULT 'cash', "note" TEXT, "paid_at" INTEGER NOT NULL, "created_by" TEXT, )"
         R"(PRIMARY KEY ("id")))"},
    {23, R"(CREATE TABLE "cash_sessions" ("id" TEXT NOT NULL, "number" INTEGER NOT NULL, "opened_at" INTEGER NOT NULL, )"
         R"("opened_by" TEXT, "opening_float" REAL NOT NULL, "closed_at" INTEGER, "closed_by" TEXT, "expected_cash" REAL, )"
         R"("counted_cash" REAL, "difference" REAL, "kept_for_next" REAL, "notes" TEXT, PRIMARY KEY ("id")))"},
    {24, R"(ALTER TABLE "cash_sessions" ADD COLUMN "station" TEXT NOT NULL DEFAULT 'Caisse 1')"},
    {24, R"(ALTER TABLE "cash_sessions" ADD COLUMN "cashier_id" TEXT)"},
    {24, R"(ALTER TABLE "sales" ADD COLUMN "cash_session_id" TEXT)"},
    {24, R"(ALTER TABLE "returns" ADD COLUMN "cash_session_id" TEXT)"},
    {24, R"(ALTER TABLE "debt_payments" ADD COLUMN "cash_session_id" TEXT)"},
    {24, R"(ALTER TABLE "rental_payments" ADD COLUMN "cash_session_id" TEXT)"},
    {25, R"(ALTER TABLE "products" ADD COLUMN "subcategory_id" TEXT)"},
    {27, R"(ALTER TABLE "products" ADD COLUMN "ingredients" TEXT)"},
    {27, R"(ALTER TABLE "products" ADD COLUMN "accepts_extras" BOOLEAN NOT NULL DEFAULT FALSE)"},
    {27, R"(ALTER TABLE "products" ADD COLUMN "is_combo" BOOLEAN NOT NULL DEFAULT FALSE)"},
    {27, R"(ALTER TABLE "sales" ADD COLUMN "consumption_type" TEXT)"},
    {27, R"(ALTER TABLE "sales" ADD COLUMN "pager_number" TEXT)"},
    {27, R"(ALTER TABLE "sales" ADD COLUMN "table_name" TEXT)"},
    {27, R"(ALTER TABLE "sale_items" ADD COLUMN "details" TEXT)"},
};

}  // namespace

// Needs a database without these tables: from version 1 up, the first statement creates "settings"
// without IF NOT EXISTS and fails if it is there. Below 1 no table is made, so PostgreSQL has no
// "settings" to carry the mark, while SQLite still takes the number. Above 27 the tables are those
// of 27 under the higher number.
void buildOldSchema(SqlExecutor& executor, int version) {
  // Both engines treat table definitions and the version mark as part of a transaction, so the
  // tables and their number are committed together.
  executor.transaction([&] {
    for (const OldStatement& statement : oldStatements) {
      // Filters instead of stopping at the first later entry, so the choice of statements does not
      // depend on the list's order, only their running does.
      if (statement.since <= version) executor.execute(QString::fromLatin1(statement.sql));
    }
    // Comes after the loop because PostgreSQL keeps the mark on "settings", which the loop has
    // just created.
    recordSchemaVersion(executor, version);
  });
}

// Replaces whatever mark is there and touches no table, so it can also be called alone to give
// existing tables another number. The number is not compared with the tables.
void recordSchemaVersion(SqlExecutor& executor, int version) {
  if (executor.dialect() == SqlDialect::Sqlite) {
    executor.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
  } else {
    // COMMENT wants a string literal, hence the quotes: version 15 is stored as the text '15', and
    // a reader has to turn it back into a number.
    executor.execute(QStringLiteral("COMMENT ON TABLE \"settings\" IS '%1'").arg(version));
  }
}

void forgetSchemaVersion(SqlExecutor& executor) {
  if (executor.dialect() == SqlDialect::Sqlite) {
    // SQLite has no unset state for user_version: 0 is what a new database file holds, so the
    // tables remain under the number of a database never marked.
    executor.execute(QStringLiteral("PRAGMA user_version = 0"));
  } else {
    // NULL removes the comment altogether, where an empty or '0' text would be another way of
    // asking for something to be read.
    executor.execute(QStringLiteral("COMMENT ON TABLE \"settings\" IS NULL"));
  }
}

}  // namespace zivora::test
