/*
 * Derives the till's file locations from Qt's standard paths and the ProgramData folder from the
 * environment.
 */
#include "core/services/platform_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace zivora {

QString PlatformPaths::applicationSupportFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PlatformPaths::localDatabaseFile() {
  return QDir(applicationSupportFolder()).filePath(QStringLiteral("zivora_pro.db"));
}

QString PlatformPaths::programDataFolder() {
  const QString named = qEnvironmentVariable("ProgramData");
  // A variable set to an empty text counts as not set.
  return named.isEmpty() ? defaultProgramDataFolder() : named;
}

}  // namespace zivora
