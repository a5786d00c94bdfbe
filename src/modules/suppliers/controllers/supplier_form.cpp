/*
 * Turns a supplier into the form's texts and the texts back into a record: a full row under a new
 * id, or for an edit the existing id with the changed contact fields.
 */
#include "modules/suppliers/controllers/supplier_form.h"

#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

SupplierForm SupplierForm::of(const Supplier& supplier) {
  return {supplier.name, supplier.phone, supplier.email.value_or(QString()), supplier.address.value_or(QString())};
}

std::optional<SuppliersCompanion> SupplierForm::toRecord(const std::optional<Supplier>& editing,
                                                         const QDateTime& now) const {
  // Spaces alone count as empty, and the check holds for an edit as well as for a new supplier.
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return std::nullopt;
  if (!editing) {
    SuppliersCompanion row = SuppliersCompanion::insert(
        {.id = NewParty::newId(), .name = name.trimmed(), .phone = phone.trimmed(), .createdAt = now});
    row.email = NewParty::unlessBlank(email);
    row.address = NewParty::unlessBlank(address);
    return row;
  }
  SuppliersCompanion row;
  row.id = editing->id;
  NewParty::setChangedContact(row, *editing, name, phone, email, address);
  return row;
}

}  // namespace zivora::app
