#include "modules/suppliers/controllers/supplier_form.h"

#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

SupplierForm SupplierForm::of(const Supplier& supplier) {
  return {supplier.name, supplier.phone, supplier.email.value_or(QString()), supplier.address.value_or(QString())};
}

std::optional<SuppliersCompanion> SupplierForm::toRecord(const std::optional<Supplier>& editing,
                                                         const QDateTime& now) const {
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return std::nullopt;
  if (!editing) {
    SuppliersCompanion row = SuppliersCompanion::insert(
        {.id = NewParty::newId(), .name = name.trimmed(), .phone = phone.trimmed(), .createdAt = now});
    row.email = NewParty::unlessBlank(email);
    row.address = NewParty::unlessBlank(address);
    return row;
  }
  // Only what was changed is written, so that another till's change of the other columns stays.
  SuppliersCompanion row;
  row.id = editing->id;
  if (name.trimmed() != editing->name) row.name = name.trimmed();
  if (phone.trimmed() != editing->phone) row.phone = phone.trimmed();
  if (NewParty::unlessBlank(email) != editing->email) row.email = NewParty::unlessBlank(email);
  if (NewParty::unlessBlank(address) != editing->address) row.address = NewParty::unlessBlank(address);
  return row;
}

}  // namespace zivora::app
