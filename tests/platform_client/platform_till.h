// A till whose database runs on either engine, with its platform link service and a fake platform to link to.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThreadPool>
#include <memory>

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/sync/api_service.h"
#include "core/utils/database_threads.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"

namespace zivora::test {

class PlatformTill : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (HasFatalFailure()) return;
    store = std::make_unique<LocalStore>(folder.path());
    database = std::make_unique<DatabaseService>(
        *store, [executor = sharedExecutor()](const LocalStore&) { return executor; });
    ASSERT_EQ(database->initDb(), std::nullopt);
    api = std::make_unique<ApiService>(*database);
  }

  // The services are gone before the database is dropped, and the catalogue pages still being read with them.
  void TearDown() override {
    databaseThreads().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    api.reset();
    database.reset();
    EngineTest::TearDown();
  }

  std::optional<QString> stored(const QString& key) const { return database->getSetting(key); }
  // The shop linked to the fake platform with that token.
  void link(const QString& token) const { api->configure(platform.address(), token); }

  static QJsonObject account(const QString& role = QStringLiteral("admin")) {
    return {{QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Nadia")}, {QStringLiteral("role"), role}}},
            {QStringLiteral("company"), QJsonObject{{QStringLiteral("code"), QStringLiteral("C7")},
                                                    {QStringLiteral("name"), QStringLiteral("Pâtisserie Lina")}}},
            {QStringLiteral("abilities"), QJsonArray{QStringLiteral("tickets")}}};
  }
  static FakeAnswer accountAnswer(const QString& role = QStringLiteral("admin")) {
    return FakeAnswer::json(200, QJsonObject{{QStringLiteral("data"), account(role)}});
  }

  QTemporaryDir folder;
  FakePlatform platform;
  std::unique_ptr<LocalStore> store;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<ApiService> api;
};

}  // namespace zivora::test
