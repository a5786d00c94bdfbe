// Customers and suppliers of DatabaseService: lists by name, look-ups, upserts and deletes.
#include "core/database/database_service.h"
#include "core/database/deleted_elsewhere.h"
#include "core/database/row_operations.h"

namespace zivora {

namespace {

// The phone columns are not unique: of several rows sharing a number the oldest answers, the one
// the quick customer form would have reused.
template <typename Table>
std::optional<typename Table::RowType> byPhone(const AppDatabase& db, const Table& table, const QString& phone) {
  return sql::selectOne(db, table, QStringLiteral("WHERE phone = ? ORDER BY created_at, id LIMIT 1"), {phone});
}

// The id is among the set columns, so a row found counts as written even with nothing else set.
template <typename Table>
void updateStored(const AppDatabase& db, const Table& table, const typename Table::CompanionType& changes,
                  const QString& record) {
  if (sql::update(db, table, changes, QStringLiteral("id = ?"), {changes.id.value()}) == 0) {
    throw DeletedElsewhere(record);
  }
}

}  // namespace

std::vector<Customer> DatabaseService::getAllCustomers() const { return rows::byName(*db(), &AppDatabase::customers); }

std::optional<Customer> DatabaseService::getCustomer(const QString& customerId) const {
  return rows::byId(*db(), &AppDatabase::customers, customerId);
}

std::optional<Customer> DatabaseService::getCustomerByPhone(const QString& phone) const {
  const auto database = db();
  return byPhone(*database, database->customers(), phone);
}

void DatabaseService::saveCustomer(const CustomersCompanion& customer) {
  rows::upsert(*db(), &AppDatabase::customers, customer);
}

void DatabaseService::updateCustomer(const CustomersCompanion& changes) {
  const auto database = db();
  updateStored(*database, database->customers(), changes, QStringLiteral("Ce client"));
}

void DatabaseService::deleteCustomer(const QString& customerId) {
  rows::remove(*db(), &AppDatabase::customers, customerId);
}

std::vector<Supplier> DatabaseService::getAllSuppliers() const { return rows::byName(*db(), &AppDatabase::suppliers); }

std::optional<Supplier> DatabaseService::getSupplierByPhone(const QString& phone) const {
  const auto database = db();
  return byPhone(*database, database->suppliers(), phone);
}

void DatabaseService::saveSupplier(const SuppliersCompanion& supplier) {
  rows::upsert(*db(), &AppDatabase::suppliers, supplier);
}

void DatabaseService::updateSupplier(const SuppliersCompanion& changes) {
  const auto database = db();
  updateStored(*database, database->suppliers(), changes, QStringLiteral("Ce fournisseur"));
}

void DatabaseService::deleteSupplier(const QString& supplierId) {
  rows::remove(*db(), &AppDatabase::suppliers, supplierId);
}

}  // namespace zivora
