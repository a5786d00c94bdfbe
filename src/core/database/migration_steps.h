// The versioned schema changes, oldest first, and the indexes that every opening makes sure of.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/database/column_kind.h"

namespace zivora {

// A stored schema version, or none when the database holds tables but no version record (a
// PostgreSQL restore made without comments, a SQLite file rebuilt from a dump): then every step
// runs, each adding only what is missing.
using StoredVersion = std::optional<int>;

// One statement of a raw step, with its definitions written out as they were when the step was
// introduced: an added column, or a created table keyed on "id".
struct RawStatement {
  struct Column {
    const char* name;
    const char* definition;
  };
  enum class Form { AddColumn, CreateTable };

  Form form;
  const char* table;
  std::vector<Column> columns;  // one for AddColumn

  // PostgreSQL gets ADD COLUMN IF NOT EXISTS. SQLite does not accept that form, so there the
  // caller checks the table's columns first and sends the plain ADD COLUMN. On PostgreSQL a REAL
  // definition is sent as DOUBLE PRECISION.
  QString sql(SqlDialect dialect) const;
};

// Runs for a database whose stored version is below `below`; the first statement that fails
// ends the step and prints `note` followed by the error.
struct RawStep {
  int below;
  const char* note;
  std::vector<RawStatement> statements;

  bool runsFor(StoredVersion stored) const { return !stored || *stored < below; }
};

// Adds each (table, column) with the column's current definition, each guarded by its own note,
// in which "%1" stands for the column name. Runs for the versions from `from` up to `below`.
struct ColumnStep {
  int below;
  const char* note;
  std::vector<std::pair<const char*, const char*>> columns;
  int from = 0;

  bool runsFor(StoredVersion stored) const { return !stored || (*stored >= from && *stored < below); }
};

// Below this version two accounts could share a login code; the upgrade gives every account its
// own (MigrationLoginCodes).
inline constexpr int kUniqueLoginCodesVersion = 28;

struct SchemaIndex {
  const char* name;
  const char* table;
  std::vector<const char*> columns;
  // A unique index is made only once the rows it covers are unique; until then each opening notes
  // why it could not be made.
  bool unique = false;

  QString sql() const;
};

// In the order they run.
const std::vector<RawStep>& rawSteps();
const std::vector<ColumnStep>& columnSteps();
const std::vector<SchemaIndex>& schemaIndexes();

}  // namespace zivora
