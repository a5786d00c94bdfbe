// The set-up page's fields for the PostgreSQL test server, as a cashier would type them.
#pragma once

#include "modules/db_setup/controllers/db_setup_controller.h"
#include "support/engine_fixture.h"

namespace zivora::test {

// Fails the running test when ZIVORA_TEST_PG is not set. The server trusts local connections, so
// any password of ten characters or more is accepted.
inline app::DbSetupController::Fields testServerFields() {
  app::DbSetupController::Fields fields;
  fields.code = QStringLiteral("a-test-password");
  for (const auto& [keyword, value] : testing::testServerParams()) {
    if (keyword == "host") fields.host = QString::fromUtf8(value);
    if (keyword == "port") fields.port = QString::fromUtf8(value);
    if (keyword == "user") fields.user = QString::fromUtf8(value);
    if (keyword == "dbname") fields.database = QString::fromUtf8(value);
  }
  return fields;
}

// A port where nothing listens: the connection is refused at once.
inline app::DbSetupController::Fields unreachableServerFields() {
  app::DbSetupController::Fields fields = testServerFields();
  fields.host = QStringLiteral("127.0.0.1");
  fields.port = QStringLiteral("1");
  return fields;
}

}  // namespace zivora::test
