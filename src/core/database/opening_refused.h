// Why an opening leaves a database as it found it, in French for the screen that opened it.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown by the opening (SchemaMigrator) inside its transaction, which then writes nothing: the
// database stays as it was and the next statement tries the opening again; and by the PostgreSQL
// session, which opens nothing, when the server denies its role what every session needs (or what
// the first opening needs to create the schema). The
// screen that opened the database shows the text as it is.
class OpeningRefused : public ShownError {
 public:
  // The recorded schema version is above this program's: a newer version of the program made
  // the database what it is, and only a newer version may open it.
  static OpeningRefused newerVersion();
  // What stands in the way of the current schema version: a missing column, one of another type,
  // a value that its new type cannot read.
  static OpeningRefused upgrade(const QString& reason);
  // A value the column holds that its new type cannot read, named with its column.
  static OpeningRefused unreadableValue(const QString& table, const QString& column, const QString& value);
  // The server's role lacks a privilege on its database that every session needs (CONNECT,
  // TEMPORARY), named as the administrator grants it.
  static OpeningRefused missingPrivilege(const QString& privilege, const QString& role, const QString& database);
  // The role may not create the tables of a new database in its schema (CREATE on the schema,
  // which PostgreSQL 15 no longer gives every role on `public`).
  static OpeningRefused missingCreate(const QString& role, const QString& schema, const QString& database);

 private:
  explicit OpeningRefused(const QString& message) : ShownError(message) {}
};

}  // namespace zivora
