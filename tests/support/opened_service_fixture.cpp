/*
 * Opens the service's database before each test and offers helpers that write cash sessions
 * straight to its tables, bypassing the service, plus a check that calls are refused while no
 * database is open.
 */
#include "support/opened_service_fixture.h"

#include "core/database/table_statements.h"
#include "core/utils/state_error.h"

namespace zivora::test {

void OpenedServiceTest::SetUp() {
  ServiceTest::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so without this check the
  // opening would still run.
  if (HasFatalFailure()) return;
  ASSERT_EQ(service().initDb(), std::nullopt);
}

QDateTime OpenedServiceTest::at(int year, int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

void OpenedServiceTest::openCashSession(const QString& id, const QDateTime& openedAt, std::optional<QDateTime> closedAt) {
  sql::insert(database(), database().cashSessions(),
              CashSessionsCompanion::insert(
                  {.id = id, .number = 1, .station = "Caisse 1", .openedAt = openedAt, .openingFloat = 0.0}));
  if (closedAt) closeCashSession(id, *closedAt);
}

void OpenedServiceTest::closeCashSession(const QString& id, const QDateTime& closedAt) {
  CashSessionsCompanion closing;
  closing.closedAt = closedAt;
  sql::update(database(), database().cashSessions(), closing, "id = ?", {id});
}

void expectEachNeedsTheDatabase(std::initializer_list<std::function<void()>> calls) {
  int index = 0;
  for (const auto& call : calls) {
    SCOPED_TRACE(::testing::Message() << "call #" << index++);
    try {
      call();
      // Reached only when the call returned without throwing; the failure is not fatal, so the
      // remaining calls are still tried.
      ADD_FAILURE() << "the call reached a database";
    } catch (const StateError& error) {
      EXPECT_STREQ(error.what(), "Database not initialized");
    }
  }
}

}  // namespace zivora::test
