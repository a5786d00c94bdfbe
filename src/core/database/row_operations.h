// The one-statement reads and writes behind the data-access service's plain operations.
#pragma once

#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/table_statements.h"

// Each takes the open database and the accessor of its table (&AppDatabase::customers).
namespace zivora::rows {

template <typename Table>
using Accessor = const Table& (AppDatabase::*)() const;

// Every row, by name ascending with no second key (the engine compares the names).
template <typename Table>
std::vector<typename Table::RowType> byName(const AppDatabase& db, Accessor<Table> table) {
  return sql::select(db, (db.*table)(), QStringLiteral("ORDER BY name"));
}

template <typename Table>
std::optional<typename Table::RowType> byId(const AppDatabase& db, Accessor<Table> table, const QString& id) {
  return sql::selectOne(db, (db.*table)(), QStringLiteral("WHERE id = ?"), {id});
}

// Writes the partial row's set columns into the row that has its id, or inserts it when there is
// none: only then must it hold every column an insert needs.
template <typename Table>
void upsert(const AppDatabase& db, Accessor<Table> table, const typename Table::CompanionType& row) {
  if (row.id.present() && sql::update(db, (db.*table)(), row, QStringLiteral("id = ?"), {row.id.value()}) > 0) return;
  sql::insert(db, (db.*table)(), row, sql::InsertMode::OrUpdate);
}

// Writes the set columns into the row with that id; no such row, no change.
template <typename Table>
void update(const AppDatabase& db, Accessor<Table> table, const QString& id,
            const typename Table::CompanionType& changes) {
  sql::update(db, (db.*table)(), changes, QStringLiteral("id = ?"), {id});
}

// Deletes the one row with that id; nothing cascades.
template <typename Table>
void remove(const AppDatabase& db, Accessor<Table> table, const QString& id) {
  sql::deleteWhere(db, (db.*table)(), QStringLiteral("id = ?"), {id});
}

}  // namespace zivora::rows
