// A DatabaseService test whose database is open, with helpers for comparing listed rows.
#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "support/printers.h"
#include "support/service_fixture.h"

namespace zivora::test {

class OpenedServiceTest : public ServiceTest {
 protected:
  // The PostgreSQL database is a copy of the migrated template: opening it only checks the schema.
  OpenedServiceTest() : ServiceTest(ScratchDatabase::Contents::Migrated) {}

  void SetUp() override;
  // The open database, for arranging rows the service has no operation to write.
  AppDatabase& database() { return *service().db(); }
  // A moment of local time, to the second.
  static QDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  // A cash session of "Caisse 1" opened at `openedAt`, closed at `closedAt` when given.
  void openCashSession(const QString& id, const QDateTime& openedAt, std::optional<QDateTime> closedAt = std::nullopt);
  // Closes it as another till would, without counting it.
  void closeCashSession(const QString& id, const QDateTime& closedAt);
};

// The ids of the rows, in the order given.
template <typename Row>
QStringList idsOf(const std::vector<Row>& rows) {
  QStringList ids;
  for (const Row& row : rows) ids << row.id;
  return ids;
}

// The row's id, or "none".
template <typename Row>
QString idOf(const std::optional<Row>& row) {
  return row ? row->id : QStringLiteral("none");
}

// Expects every call to fail with the state error "Database not initialized".
void expectEachNeedsTheDatabase(std::initializer_list<std::function<void()>> calls);

}  // namespace zivora::test
