#include "modules/suppliers/controllers/suppliers_controller.h"

#include "core/database/database_service.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora::app {

SuppliersController::SuppliersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent)
    : QObject(parent), database_(database), now_(std::move(now)) {}

void SuppliersController::load() {
  loading_ = true;
  emit changed();
  DatabaseService* database = &database_;
  loads_.run(
      this, [database] { return database->getAllSuppliers(); },
      [this](std::vector<Supplier> suppliers) {
        all_ = std::move(suppliers);
        loading_ = false;
        applyFilter();
      },
      [this](const QString& error) {
        loading_ = false;
        emit changed();
        fail(error);
      });
}

void SuppliersController::setSearchText(const QString& text) {
  search_ = text;
  applyFilter();
}

void SuppliersController::applyFilter() {
  shown_ = PartySearch::matching(all_, search_);
  emit changed();
}

bool SuppliersController::save(const SupplierForm& form, const std::optional<QString>& editing) {
  const std::optional<SuppliersCompanion> row = form.toRecord(editing, now_());
  if (!row) return false;
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, row = *row] { database->saveSupplier(row); },
      [this] {
        emit saved();
        load();
      },
      [this](const QString& error) { fail(error); });
  return true;
}

void SuppliersController::remove(const QString& supplierId) {
  DatabaseService* database = &database_;
  runInBackground(
      this, [database, supplierId] { database->deleteSupplier(supplierId); }, [this] { load(); },
      [this](const QString& error) { fail(error); });
}

void SuppliersController::fail(const QString& error) { emit failed(QStringLiteral("Erreur"), error); }

}  // namespace zivora::app
