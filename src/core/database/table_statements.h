#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/schema/table_descriptor.h"

// Inserts, updates, deletes and selects built from table descriptors and partial-row records,
// with bound parameters only. Every write is validated before any statement runs.
namespace zivora::sql {

enum class InsertMode {
  Plain,     // a second row with an existing key is the engine's error
  OrIgnore,  // an existing key leaves the stored row as it is
  OrUpdate,  // an existing key receives the record's set columns
  OrReplace  // an existing key is replaced: set columns from the record, the others their defaults
};

using Params = std::initializer_list<SqlValue>;

// Writes a validated column map; the typed templates below are the way in.
void insertColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns, InsertMode mode);
qint64 updateColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                     const QString& where, std::span<const SqlValue> whereParams);
void sendUpdateColumns(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                       const QString& where, std::span<const SqlValue> whereParams,
                       const std::optional<Guard>& guard = std::nullopt);
void insertRows(const AppDatabase& db, const TableDescriptor& table, const std::vector<ColumnMap>& rows);
// An insert's condition whose values are bound too: built once the row's own values are in `params`, so that its
// placeholders are numbered after them (bindNext).
using BoundCondition = std::function<QString(std::vector<SqlValue>& params)>;
void insertColumnsGuarded(const AppDatabase& db, const TableDescriptor& table, const ColumnMap& columns,
                          const BoundCondition& condition, const Guard& guard);

template <typename Table>
void insert(const AppDatabase& db, const Table& table, const typename Table::CompanionType& row,
            InsertMode mode = InsertMode::Plain) {
  const ColumnMap columns = row.columnMap();
  const VerificationResult failures = table.validateIntegrity(columns, true);
  if (!failures.empty()) throw InvalidDataError(row.toString(), failures);
  insertColumns(db, table, columns, mode);
}

// Several rows in one statement (one per few dozen rows), each round trip to a shared database
// being the cost of a write; rows that set other columns than the row before them start a new
// statement. Nothing is written unless every row is valid.
template <typename Table>
void insertAll(const AppDatabase& db, const Table& table, const std::vector<typename Table::CompanionType>& rows) {
  std::vector<ColumnMap> columns;
  columns.reserve(rows.size());
  for (const auto& row : rows) {
    columns.push_back(row.columnMap());
    const VerificationResult failures = table.validateIntegrity(columns.back(), true);
    if (!failures.empty()) throw InvalidDataError(row.toString(), failures);
  }
  insertRows(db, table, columns);
}

// Inserts the row only when `condition` holds, checked by the insert itself (no statement of its
// own): the condition reads the row's values as "incoming.<column>". Sent as a write whose result
// the block does not read (SqlExecutor::send): when the condition does not hold, the guard refuses.
template <typename Table>
void insertGuarded(const AppDatabase& db, const Table& table, const typename Table::CompanionType& row,
                   const BoundCondition& condition, const Guard& guard) {
  const ColumnMap columns = row.columnMap();
  const VerificationResult failures = table.validateIntegrity(columns, true);
  if (!failures.empty()) throw InvalidDataError(row.toString(), failures);
  insertColumnsGuarded(db, table, columns, condition, guard);
}
template <typename Table>
void insertGuarded(const AppDatabase& db, const Table& table, const typename Table::CompanionType& row,
                   const QString& condition, const Guard& guard) {
  insertGuarded(db, table, row, [&](std::vector<SqlValue>&) { return condition; }, guard);
}

// Sets the record's set columns on the rows that `where` selects (every row when empty);
// returns the number of rows changed. An empty record runs nothing and changes 0 rows.
template <typename Table>
qint64 update(const AppDatabase& db, const Table& table, const typename Table::CompanionType& row,
              const QString& where = {}, Params whereParams = {}) {
  const ColumnMap columns = row.columnMap();
  const VerificationResult failures = table.validateIntegrity(columns, false);
  if (!failures.empty()) throw InvalidDataError(row.toString(), failures);
  return updateColumns(db, table, columns, where, std::span<const SqlValue>(whereParams.begin(), whereParams.size()));
}

// As update, sent as a write whose count the block does not read (SqlExecutor::send).
template <typename Table>
void updateSent(const AppDatabase& db, const Table& table, const typename Table::CompanionType& row,
                const QString& where, Params whereParams = {}) {
  const ColumnMap columns = row.columnMap();
  const VerificationResult failures = table.validateIntegrity(columns, false);
  if (!failures.empty()) throw InvalidDataError(row.toString(), failures);
  sendUpdateColumns(db, table, columns, where, std::span<const SqlValue>(whereParams.begin(), whereParams.size()));
}

// As updateSent, refused by `guard` when it changes no row: `where` holds what the write rests on,
// and the database checks it itself as the write runs, so the block reads nothing for it.
template <typename Table>
void updateGuarded(const AppDatabase& db, const Table& table, const typename Table::CompanionType& row,
                   const QString& where, std::span<const SqlValue> whereParams, const Guard& guard) {
  const ColumnMap columns = row.columnMap();
  const VerificationResult failures = table.validateIntegrity(columns, false);
  if (!failures.empty()) throw InvalidDataError(row.toString(), failures);
  sendUpdateColumns(db, table, columns, where, whereParams, guard);
}

qint64 deleteWhere(const AppDatabase& db, const TableDescriptor& table, const QString& where = {}, Params params = {});

// "SELECT * FROM table" followed by `clause` (WHERE …, ORDER BY …, LIMIT …).
QString selectAllSql(const TableDescriptor& table, const QString& clause);

template <typename Table>
std::vector<typename Table::RowType> select(const AppDatabase& db, const Table& table, const QString& clause,
                                            std::span<const SqlValue> params) {
  std::vector<typename Table::RowType> rows;
  db.executor().run(selectAllSql(table, clause), params, [&](const ResultRow& row) { rows.push_back(table.map(row)); });
  return rows;
}

template <typename Table>
std::vector<typename Table::RowType> select(const AppDatabase& db, const Table& table, const QString& clause = {},
                                            Params params = {}) {
  return select(db, table, clause, std::span<const SqlValue>(params.begin(), params.size()));
}

template <typename Table>
std::optional<typename Table::RowType> selectOne(const AppDatabase& db, const Table& table, const QString& clause = {},
                                                 Params params = {}) {
  std::optional<typename Table::RowType> result;
  db.executor().run(selectAllSql(table, clause), std::span<const SqlValue>(params.begin(), params.size()),
                    [&](const ResultRow& row) {
                      if (!result) result = table.map(row);
                    });
  return result;
}

}  // namespace zivora::sql
