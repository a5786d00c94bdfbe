#include "core/services/platform_paths.h"

namespace zivora {

// System-wide configuration read by every user, the closest match to Windows' ProgramData.
QString PlatformPaths::defaultProgramDataFolder() { return QStringLiteral("/etc/xdg"); }

}  // namespace zivora
