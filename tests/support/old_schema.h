// Builds a database as an older version of the program left it, from that version's own statements.
#pragma once

#include "core/database/sql_executor.h"

namespace zivora::test {

// The tables the versioned steps touch, as they stood at `version` (1 to 27), with the version
// recorded where the program reads it.
void buildOldSchema(SqlExecutor& executor, int version);

// Writes a schema version as the program stores it: the SQLite file header, or the comment of
// the PostgreSQL `settings` table.
void recordSchemaVersion(SqlExecutor& executor, int version);

// Loses the version record as a restore can: the SQLite header set back to 0, the comment of the
// PostgreSQL `settings` table removed.
void forgetSchemaVersion(SqlExecutor& executor);

}  // namespace zivora::test
