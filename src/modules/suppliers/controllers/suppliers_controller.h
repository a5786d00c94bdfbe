// The suppliers page's state and actions: the list by name, the search, the form and deletion.
#pragma once

#include <optional>
#include <vector>

#include "modules/customers/controllers/party_list.h"
#include "modules/suppliers/controllers/supplier_form.h"

namespace zivora::app {

class SuppliersController : public PartyList {
 public:
  SuppliersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent = nullptr)
      : PartyList(database, std::move(now), QStringLiteral("[SUPPLIERS]"), parent) {}

  // The loaded suppliers after the search, in the loaded order.
  const std::vector<Supplier>& shown() const { return shown_; }

  void load() override;
  void setSearchText(const QString& text);
  // False, with nothing written, while the name or phone is blank; `saved` follows the write.
  bool save(const SupplierForm& form, const std::optional<Supplier>& editing);
  void remove(const QString& supplierId);

 private:
  void applyFilter();

  std::vector<Supplier> all_;
  std::vector<Supplier> shown_;
  QString search_;
};

}  // namespace zivora::app
