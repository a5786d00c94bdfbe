#include "core/database/sql_error.h"

#include <sqlite3.h>

namespace zivora {

bool SqlError::outOfReach() const {
  // A SQLSTATE has five characters; a SQLite code is a shorter number.
  if (engineCode_.size() == 5) {
    // Class 08 (connection exception), the server shutting down or not yet accepting connections.
    return engineCode_.startsWith(QLatin1String("08")) || engineCode_.startsWith(QLatin1String("57P"));
  }
  const std::optional<int> code = sqliteCode();
  if (!code) return false;
  const int primary = *code & 0xff;
  return primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || *code == SQLITE_READONLY_DBMOVED;
}

std::optional<int> SqlError::sqliteCode() const {
  // A SQLSTATE has five characters, some of them all digits; a SQLite code is a shorter number.
  bool number = false;
  const int code = engineCode_.toInt(&number);
  if (!number || engineCode_.size() == 5) return std::nullopt;
  return code;
}

bool SqlError::diskFull() const {
  const std::optional<int> code = sqliteCode();
  return code && (*code & 0xff) == SQLITE_FULL;
}

bool SqlError::notWritable() const {
  // A file moved away while open is out of reach rather than refused.
  const std::optional<int> code = sqliteCode();
  return code && (*code & 0xff) == SQLITE_READONLY && *code != SQLITE_READONLY_DBMOVED;
}

}  // namespace zivora
