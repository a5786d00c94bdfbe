/*
 * Supplies the Windows folder returned when the ProgramData variable is empty.
 */
#include "core/services/platform_paths.h"

namespace zivora {

QString PlatformPaths::defaultProgramDataFolder() { return QStringLiteral("C:\\ProgramData"); }

}  // namespace zivora
