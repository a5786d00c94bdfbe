/*
 * Defines the staff table from the column list its header declares.
 */
#include "core/database/schema/tables/staff_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Staff, StaffData, "staff", ZV_STAFF_COLUMNS)
}  // namespace zivora
