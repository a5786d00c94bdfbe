#pragma once

// Every table of the database, in catalogue order: the order of allSchemaEntities and of
// schema creation. Each entry names the database object's accessor and the descriptor class.
#include "core/database/schema/tables/app_roles_table.h"
#include "core/database/schema/tables/settings_table.h"
#include "core/database/schema/tables/staff_table.h"
#include "core/database/schema/tables/users_table.h"

#define ZV_SCHEMA_TABLES(T) \
  T(settings, SettingsTable) \
  T(users, UsersTable)       \
  T(staff, StaffTable)       \
  T(appRoles, AppRolesTable)
