// Reads what a database holds, straight from the engine's catalogue: version, columns, indexes.
#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

#include "core/database/app_database.h"

namespace zivora::test {

// 0 when none is recorded.
int storedSchemaVersion(SqlExecutor& executor);
QSet<QString> columnsOf(SqlExecutor& executor, const QString& table);
// "table.column" for every column of the current definitions that the database lacks.
QStringList missingCurrentColumns(SqlExecutor& executor, const AppDatabase& schema);
// "table.column" → the type the engine's catalogue names, in lower case, for every column of every table.
QMap<QString, QString> columnTypes(SqlExecutor& executor);
// Every index whose name starts with "idx_", by name, with the definition the engine keeps.
QMap<QString, QString> schemaIndexes(SqlExecutor& executor);

}  // namespace zivora::test
