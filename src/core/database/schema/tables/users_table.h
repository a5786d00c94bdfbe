/*
 * Holds the column list of users and declares the table and its User row type from it.
 */
#pragma once

#include "core/database/schema/table_macros.h"

namespace zivora {

// The accounts that sign in to the program.
#define ZV_USERS_COLUMNS(C)                                                         \
  C(id, "id", Text, NotNull, dflt::none(), REQ)                                     \
  C(loginCode, "login_code", Text, NotNull, dflt::none(), REQ)                      \
  C(name, "name", Text, NotNull, dflt::none(), REQ)                                 \
  C(passwordHash, "password_hash", Text, NotNull, dflt::none(), REQ)                \
  C(role, "role", Text, NotNull, dflt::none(), REQ)                                 \
  C(mustChangePassword, "must_change_password", Bool, NotNull, dflt::none(), REQ)   \
  C(isActive, "is_active", Bool, NotNull, dflt::none(), REQ)                        \
  C(createdBy, "created_by", Text, Nullable, dflt::none(), OPT)                     \
  C(createdAt, "created_at", DateTime, NotNull, dflt::none(), REQ)

// A column added here reaches existing databases through a migration step and a higher
// AppDatabase::schemaVersion, because SchemaMigrator runs its steps only when the recorded version
// is lower or absent. created_by may be null, so an account can exist without a recorded creator.
ZV_DECLARE_TABLE(Users, User, ZV_USERS_COLUMNS, WITH_INSERT, NO_COPY)

}  // namespace zivora
