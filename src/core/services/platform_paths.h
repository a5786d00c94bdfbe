// Where the till keeps its own files, and where the system-wide ProgramData folder is.
#pragma once

#include <QString>

namespace zivora {

class PlatformPaths {
 public:
  // The per-user application-support folder. It follows the organisation and application names
  // that the program sets at start ("Halvarn Technology", "Zivora Pro").
  static QString applicationSupportFolder();

  // The local SQLite database file, in the application-support folder.
  static QString localDatabaseFile();

  // The folder named by the environment variable ProgramData, or the system's default when it is
  // not set.
  static QString programDataFolder();

 private:
  // Implemented once per platform (platform/posix, platform/windows).
  static QString defaultProgramDataFolder();
};

}  // namespace zivora
