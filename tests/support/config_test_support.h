// Helpers shared by the configuration tests: readable failure output, files, the ProgramData variable.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <optional>
#include <ostream>

#include "core/database/db_config.h"
#include "support/printers.h"

namespace zivora {

// Everything but the password, which even a test does not print.
inline void PrintTo(const DbConfig& config, std::ostream* out) {
  *out << config.username().toStdString() << '@' << config.host().toStdString() << ':' << config.port() << '/'
       << config.database().toStdString() << " (password of " << config.password().size() << " characters)";
}

}  // namespace zivora

namespace zivora::test {

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the ProgramData variable elsewhere (or unsets it) for the life of the object.
class ScopedProgramData {
 public:
  explicit ScopedProgramData(const std::optional<QString>& folder)
      : previous_(qEnvironmentVariableIsSet("ProgramData") ? std::optional(qEnvironmentVariable("ProgramData"))
                                                           : std::nullopt) {
    set(folder);
  }
  ~ScopedProgramData() { set(previous_); }
  ScopedProgramData(const ScopedProgramData&) = delete;
  ScopedProgramData& operator=(const ScopedProgramData&) = delete;

 private:
  static void set(const std::optional<QString>& folder) {
    if (folder) {
      qputenv("ProgramData", folder->toLocal8Bit());
    } else {
      qunsetenv("ProgramData");
    }
  }

  std::optional<QString> previous_;
};

}  // namespace zivora::test
