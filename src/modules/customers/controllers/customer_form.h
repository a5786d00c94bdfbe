// The texts of the new-customer and edit dialogs, and the row they write.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/database/app_database.h"

namespace zivora::app {

struct CustomerForm {
  static inline const QString kIndividual = QStringLiteral("individual");
  static inline const QString kReseller = QStringLiteral("revendeur");

  QString type = kIndividual;
  QString discount = QStringLiteral("0");
  QString name;
  QString phone;
  QString email;
  QString address;

  // An edit starts from the stored customer, its discount rounded to whole percents.
  static CustomerForm of(const Customer& customer);
  // The discount typed, 0 when it reads as no number.
  double discountValue() const;
  // The row to save, none while the name or phone is blank or a reseller's discount is not
  // above 0 and at most 100. A new customer (no `editing`) gets a new id, no points, nothing
  // spent and `now` as its creation; an edit of the stored `editing` sets its id and those of the
  // form's columns that differ from it, the discount only when its text or the type changed.
  std::optional<CustomersCompanion> toRecord(const std::optional<Customer>& editing, const QDateTime& now) const;
};

}  // namespace zivora::app
