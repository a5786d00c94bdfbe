// The shop's name as messages to customers sign it.
#pragma once

#include <QString>

namespace zivora {

class DatabaseService;

// The setting "warehouse_name", else "store_name", else empty. Blocks; any thread.
QString shopName(const DatabaseService& database);

}  // namespace zivora
