#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// Shop-wide settings shared by every till: one row per name, the value as text.
#define ZV_SETTINGS_COLUMNS(C)                           \
  C(key, "key", Text, NotNull, dflt::none(), REQ)        \
  C(value, "value", Text, NotNull, dflt::none(), REQ)

ZV_DECLARE_TABLE(Settings, Setting, ZV_SETTINGS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
