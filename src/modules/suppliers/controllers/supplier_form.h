// The texts of the new-supplier and edit dialogs, and the row they write.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/database/app_database.h"

namespace zivora::app {

struct SupplierForm {
  QString name;
  QString phone;
  QString email;
  QString address;

  static SupplierForm of(const Supplier& supplier);
  // The row to save, none while the name or phone is blank. A new supplier (no `editing`) gets a
  // new id and `now` as its creation; an edit of the stored `editing` sets its id and those of the
  // four texts that differ from it.
  std::optional<SuppliersCompanion> toRecord(const std::optional<Supplier>& editing, const QDateTime& now) const;
};

}  // namespace zivora::app
