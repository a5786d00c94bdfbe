// An executor once closed refuses every statement on both engines: a write that arrives while
// the till switches to another database must not land in the one it left.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace zivora {
namespace {

class ClosedExecutorTest : public testing::EngineTest {};

TEST_P(ClosedExecutorTest, RefusesEveryStatementAndWritesNothing) {
  executor().execute(QStringLiteral("CREATE TABLE zt_sales (id TEXT NOT NULL)"));
  executor().close();
  for (const char* sql : {"INSERT INTO zt_sales VALUES ('late')", "SELECT 1"}) {
    SCOPED_TRACE(sql);
    try {
      executor().execute(QString::fromLatin1(sql));
      ADD_FAILURE() << "a closed executor ran a statement";
    } catch (const SqlError& error) {
      EXPECT_EQ(error.message(), QStringLiteral("The connection to the database is closed."));
    }
  }
  EXPECT_THROW(executor().begin(), SqlError);

  qint64 rows = -1;
  openSecondConnection()->run(QStringLiteral("SELECT COUNT(*) FROM zt_sales"), {},
                              [&](const ResultRow& row) { rows = row.integer(0); });
  EXPECT_EQ(rows, 0);
}

ZIVORA_ON_BOTH_ENGINES(ClosedExecutorTest);

}  // namespace
}  // namespace zivora
