#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace zivora {

// A failure reported by a database engine, with the engine's own code: the SQLite extended
// result code in decimal, or the PostgreSQL SQLSTATE. A connection that the executor itself found
// closed or lost carries the SQLSTATE of that connection exception on either engine, since the
// engine has no code for it.
class SqlError : public std::runtime_error {
 public:
  static inline const QString connectionClosed = QStringLiteral("08003");
  static inline const QString connectionLost = QStringLiteral("08006");

  SqlError(QString message, QString engineCode = {})
      : std::runtime_error(message.toStdString()), message_(std::move(message)), engineCode_(std::move(engineCode)) {}
  const QString& message() const { return message_; }
  const QString& engineCode() const { return engineCode_; }
  // The engine could not reach the database: no connection to the server (refused, lost, no
  // answer in time, the server shutting down) or a database file that cannot be opened, read or
  // written. The same statement may succeed once the database is reachable again. A server that
  // answered, be it to refuse the login or to cancel a statement that waited too long, was reached.
  bool outOfReach() const;
  // The local database file could not take what was written: its disk is full, or the file is one
  // the program may not write.
  bool diskFull() const;
  bool notWritable() const;

 private:
  // The SQLite result code, none for a PostgreSQL failure.
  std::optional<int> sqliteCode() const;

  QString message_;
  QString engineCode_;
};

}  // namespace zivora
