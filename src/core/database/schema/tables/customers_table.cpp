/*
 * Binds the Customers column list to the SQL table "customers".
 */
#include "core/database/schema/tables/customers_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Customers, Customer, "customers", ZV_CUSTOMERS_COLUMNS)
}  // namespace zivora
