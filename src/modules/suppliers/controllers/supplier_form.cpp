#include "modules/suppliers/controllers/supplier_form.h"

#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

SupplierForm SupplierForm::of(const Supplier& supplier) {
  return {supplier.name, supplier.phone, supplier.email.value_or(QString()), supplier.address.value_or(QString())};
}

std::optional<SuppliersCompanion> SupplierForm::toRecord(const std::optional<QString>& editing,
                                                         const QDateTime& now) const {
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return std::nullopt;
  SuppliersCompanion row;
  if (editing) {
    row.id = *editing;
    row.name = name.trimmed();
    row.phone = phone.trimmed();
  } else {
    row = SuppliersCompanion::insert(
        {.id = NewParty::newId(), .name = name.trimmed(), .phone = phone.trimmed(), .createdAt = now});
  }
  row.email = NewParty::unlessBlank(email);
  row.address = NewParty::unlessBlank(address);
  return row;
}

}  // namespace zivora::app
