// A list of ids bound as one statement parameter.
#pragma once

#include <QString>
#include <QStringList>

#include "core/database/sql_value.h"

namespace zivora {

// One statement text serves lists of every length, so that reading the lines of 1, 2 … 500 sales
// prepares one statement, not one per length: PostgreSQL gets a text array, SQLite a JSON array.
class IdList {
 public:
  // "<column> is one of the ids bound to the next '?'", for a WHERE clause.
  static QString condition(SqlDialect dialect, const QString& column);
  // The ids as that parameter.
  static SqlValue parameter(SqlDialect dialect, const QStringList& ids);
};

}  // namespace zivora
