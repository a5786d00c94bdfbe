/*
 * Defines the column array and record methods for app_roles.
 */
#include "core/database/schema/tables/app_roles_table.h"

namespace zivora {
ZV_DEFINE_TABLE(AppRoles, AppRole, "app_roles", ZV_APP_ROLES_COLUMNS)
}  // namespace zivora
