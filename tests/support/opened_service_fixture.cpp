#include "support/opened_service_fixture.h"

#include "core/utils/state_error.h"

namespace zivora::test {

void OpenedServiceTest::SetUp() {
  ServiceTest::SetUp();
  if (HasFatalFailure()) return;
  ASSERT_EQ(service().initDb(), std::nullopt);
}

QDateTime OpenedServiceTest::at(int year, int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

void expectEachNeedsTheDatabase(std::initializer_list<std::function<void()>> calls) {
  int index = 0;
  for (const auto& call : calls) {
    SCOPED_TRACE(::testing::Message() << "call #" << index++);
    try {
      call();
      ADD_FAILURE() << "the call reached a database";
    } catch (const StateError& error) {
      EXPECT_STREQ(error.what(), "Database not initialized");
    }
  }
}

}  // namespace zivora::test
