/*
 * Defines the probe table, named "probes" in SQL, from the header's column list.
 */
#include "probe_table.h"

namespace zivora::probe {
ZV_DEFINE_TABLE(Probes, Probe, "probes", ZV_PROBES_COLUMNS)
}  // namespace zivora::probe
