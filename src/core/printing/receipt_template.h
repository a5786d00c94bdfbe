// A receipt template read once for printing: its fields typed and in print order.
#pragma once

#include <QJsonObject>
#include <QList>

#include "core/printing/print_field.h"

namespace zivora::printing {

class ReceiptTemplate {
 public:
  // Reads every stored field map (see PrintField::read) and orders the fields by ascending "y"
  // (missing: 0), keeping the stored order on ties. Throws TemplateTypeError on a mistyped key.
  explicit ReceiptTemplate(const QList<QJsonObject>& fields);

  const QList<PrintField>& fields() const { return fields_; }

 private:
  QList<PrintField> fields_;
};

}  // namespace zivora::printing
