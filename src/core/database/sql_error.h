#pragma once

#include <QString>
#include <stdexcept>

namespace zivora {

// A failure reported by a database engine, with the engine's own code: the SQLite extended
// result code in decimal, or the PostgreSQL SQLSTATE.
class SqlError : public std::runtime_error {
 public:
  SqlError(QString message, QString engineCode = {})
      : std::runtime_error(message.toStdString()), message_(std::move(message)), engineCode_(std::move(engineCode)) {}
  const QString& message() const { return message_; }
  const QString& engineCode() const { return engineCode_; }

 private:
  QString message_;
  QString engineCode_;
};

}  // namespace zivora
