#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Receipt layouts: paper width, margin and the receipt fields as JSON text.
#define ZV_RECEIPT_TEMPLATES_COLUMNS(C)                            \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                \
  C(widthMm, "width_mm", Real, NotNull, dflt::none(), REQ)         \
  C(margin, "margin", Real, NotNull, dflt::none(), FIX(0.0))       \
  C(fields, "fields", Text, NotNull, dflt::none(), REQ)            \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(ReceiptTemplates, ReceiptTemplate, ZV_RECEIPT_TEMPLATES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
