/*
 * Describes a label layout in a column list that feeds ZV_DECLARE_TABLE.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Layouts of product labels: page size, margin, base text size and the elements each label shows.
#define ZV_LABEL_TEMPLATES_COLUMNS(C)                              \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                    \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                \
  C(widthMm, "width_mm", Real, NotNull, dflt::none(), REQ)         \
  C(heightMm, "height_mm", Real, NotNull, dflt::none(), REQ)       \
  C(fontSize, "font_size", Int, NotNull, dflt::none(), REQ)        \
  C(showName, "show_name", Bool, NotNull, dflt::none(), REQ)       \
  C(showPrice, "show_price", Bool, NotNull, dflt::none(), REQ)     \
  C(showBarcode, "show_barcode", Bool, NotNull, dflt::none(), REQ) \
  C(showSku, "show_sku", Bool, NotNull, dflt::none(), REQ)         \
  C(margin, "margin", Real, NotNull, dflt::none(), REQ)            \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// No column here has a default or may be null, so a template has to state its whole layout,
// including each of the four show flags. Width, height and margin are Real and can hold 57.5,
// while fontSize is Int and holds whole sizes.
ZV_DECLARE_TABLE(LabelTemplates, LabelTemplate, ZV_LABEL_TEMPLATES_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
