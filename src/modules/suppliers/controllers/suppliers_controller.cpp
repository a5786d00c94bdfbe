/*
 * Keeps the suppliers twice: the full list as fetched, and the part that matches the search, which
 * is what the page reads. A finished load or a new search text rebuilds the second from the first
 * and emits changed. Saving and removing hand a write to the base class and do not touch either
 * list themselves.
 */
#include "modules/suppliers/controllers/suppliers_controller.h"

#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

void SuppliersController::load() {
  fetch<std::vector<Supplier>>([](DatabaseService& database) { return database.getAllSuppliers(); },
                               [this](std::vector<Supplier> suppliers) {
                                 all_ = std::move(suppliers);
                                 applyFilter();
                               });
}

void SuppliersController::setSearchText(const QString& text) {
  search_ = text;
  applyFilter();
}

void SuppliersController::applyFilter() {
  // Filters the full list and not the last result, so shortening the search brings suppliers back.
  shown_ = PartySearch::matching(all_, search_);
  emit changed();
}

bool SuppliersController::save(const SupplierForm& form, const std::optional<Supplier>& editing) {
  const std::optional<SuppliersCompanion> row = form.toRecord(editing, now());
  if (!row) return false;
  // An edit never brings back a row deleted on another till.
  write([row = *row, edit = editing.has_value()](DatabaseService& database) {
    edit ? database.updateSupplier(row) : database.saveSupplier(row);
  }, true);
  return true;
}

void SuppliersController::remove(const QString& supplierId) {
  write([supplierId](DatabaseService& database) { database.deleteSupplier(supplierId); }, false);
}

}  // namespace zivora::app
