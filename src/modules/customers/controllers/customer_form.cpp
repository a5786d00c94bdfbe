/*
 * Converts between a stored customer and the texts of its form. A stored row is turned into texts
 * for editing, and the texts are checked and turned back into a row to insert or a partial row to
 * update. The edit path converts the stored customer a second time, to tell what the user changed
 * from what the conversion itself altered.
 */
#include "modules/customers/controllers/customer_form.h"

#include <cmath>

#include "core/utils/amount_parser.h"
#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

CustomerForm CustomerForm::of(const Customer& customer) {
  CustomerForm form;
  // A stored type other than the reseller one is shown as an individual.
  form.type = customer.customerType == kReseller ? kReseller : kIndividual;
  form.discount = QString::number(std::llround(customer.discountPct));
  form.name = customer.name;
  form.phone = customer.phone;
  form.email = customer.email.value_or(QString());
  form.address = customer.address.value_or(QString());
  return form;
}

double CustomerForm::discountValue() const { return parseAmount(discount).value_or(0.0); }

std::optional<CustomersCompanion> CustomerForm::toRecord(const std::optional<Customer>& editing,
                                                         const QDateTime& now) const {
  const double pct = discountValue();
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return std::nullopt;
  // The range applies to both types, but 0 is refused only for a reseller: an individual may have
  // 0, a reseller needs more than 0 and at most 100.
  if (pct < 0 || pct > 100 || (type == kReseller && pct <= 0)) return std::nullopt;
  if (!editing) {
    CustomersCompanion row = CustomersCompanion::insert({.id = NewParty::newId(),
                                                         .name = name.trimmed(),
                                                         .phone = phone.trimmed(),
                                                         .points = 0,
                                                         .totalSpent = 0.0,
                                                         .createdAt = now});
    row.email = NewParty::unlessBlank(email);
    row.address = NewParty::unlessBlank(address);
    row.customerType = type;
    row.discountPct = pct;
    return row;
  }
  // Only what was changed is written, so that another till's change of the other columns stays.
  const CustomerForm before = of(*editing);
  CustomersCompanion row;
  row.id = editing->id;
  NewParty::setChangedContact(row, *editing, name, phone, email, address);
  if (type != editing->customerType) row.customerType = type;
  // Compared as text with the form's starting value, because that value is rounded. A stored 12.5
  // opens as "13"; saving it untouched leaves 12.5 in place instead of writing 13.
  if (type != before.type || discount != before.discount) row.discountPct = pct;
  return row;
}

}  // namespace zivora::app
