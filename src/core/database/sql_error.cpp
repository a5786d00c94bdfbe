#include "core/database/sql_error.h"

#include <sqlite3.h>

namespace zivora {

bool SqlError::outOfReach() const {
  // A SQLSTATE has five characters; a SQLite code is a shorter number.
  if (engineCode_.size() == 5) {
    // Class 08 (connection exception), the server shutting down or not yet accepting connections.
    return engineCode_.startsWith(QLatin1String("08")) || engineCode_.startsWith(QLatin1String("57P"));
  }
  bool number = false;
  const int code = engineCode_.toInt(&number);
  if (!number) return false;
  const int primary = code & 0xff;
  return primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || code == SQLITE_READONLY_DBMOVED;
}

}  // namespace zivora
