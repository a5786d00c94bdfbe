#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora::probe {

// A table with one column of every kind, nullable and not, for tests of the record model.
#define ZV_PROBES_COLUMNS(C)                                              \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                           \
  C(label, "label", Text, NotNull, dflt::text("it's"), OPT)               \
  C(count, "count", Int, NotNull, dflt::integer(4), OPT)                  \
  C(amount, "amount", Real, NotNull, dflt::real(0.0), OPT)                \
  C(flag, "flag", Bool, NotNull, dflt::boolean(true), FIX(false))         \
  C(at, "at", DateTime, Nullable, dflt::none(), OPT)                      \
  C(note, "note", Text, Nullable, dflt::none(), NEVER)                    \
  C(ratio, "ratio", Real, Nullable, dflt::none(), OPT)

ZV_DECLARE_TABLE(Probes, Probe, ZV_PROBES_COLUMNS, WITH_INSERT, WITH_COPY)

}  // namespace zivora::probe
