#include "modules/customers/controllers/customer_form.h"

#include <cmath>

#include "core/utils/amount_parser.h"
#include "modules/customers/controllers/new_party.h"

namespace zivora::app {

CustomerForm CustomerForm::of(const Customer& customer) {
  CustomerForm form;
  form.type = customer.customerType == kReseller ? kReseller : kIndividual;
  form.discount = QString::number(std::llround(customer.discountPct));
  form.name = customer.name;
  form.phone = customer.phone;
  form.email = customer.email.value_or(QString());
  form.address = customer.address.value_or(QString());
  return form;
}

double CustomerForm::discountValue() const { return parseAmount(discount).value_or(0.0); }

std::optional<CustomersCompanion> CustomerForm::toRecord(const std::optional<QString>& editing,
                                                         const QDateTime& now) const {
  const double pct = discountValue();
  if (name.trimmed().isEmpty() || phone.trimmed().isEmpty()) return std::nullopt;
  if (pct < 0 || pct > 100 || (type == kReseller && pct <= 0)) return std::nullopt;
  CustomersCompanion row;
  if (editing) {
    row.id = *editing;
  } else {
    row = CustomersCompanion::insert({.id = NewParty::newId(),
                                      .name = QString(),
                                      .phone = QString(),
                                      .points = 0,
                                      .totalSpent = 0.0,
                                      .createdAt = now});
  }
  row.name = name.trimmed();
  row.phone = phone.trimmed();
  row.email = NewParty::unlessBlank(email);
  row.address = NewParty::unlessBlank(address);
  row.customerType = type;
  row.discountPct = pct;
  return row;
}

}  // namespace zivora::app
