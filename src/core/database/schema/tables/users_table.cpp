/*
 * Defines the users table from the column list its header declares.
 */
#include "core/database/schema/tables/users_table.h"

namespace zivora {
ZV_DEFINE_TABLE(Users, User, "users", ZV_USERS_COLUMNS)
}  // namespace zivora
