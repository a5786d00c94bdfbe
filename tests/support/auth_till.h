// A till with an open database for the sign-in tests: its store, its data-access service and platform link, on a
// local SQLite file or a fresh PostgreSQL database, with accounts made directly in the database.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUuid>
#include <memory>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/db_config.h"
#include "core/security/password_hasher.h"
#include "core/sync/api_service.h"
#include "support/app_fixture.h"
#include "support/scratch_database.h"

namespace zivora::test {

class AuthTill : public AppTest, public ::testing::WithParamInterface<testing::Engine> {
 protected:
  // SQLite unless the test is run per engine.
  testing::Engine engine() const {
    return ::testing::UnitTest::GetInstance()->current_test_info()->value_param() ? GetParam()
                                                                                  : testing::Engine::Sqlite;
  }

  void SetUp() override {
    store = &registerStore();
    if (engine() == testing::Engine::Sqlite) {
      DbConfig::useLocal(*store);
    } else {
      postgres = std::make_unique<ScratchDatabase>(testing::Engine::Postgres, ScratchDatabase::Contents::Migrated);
      postgres->config().save(*store);
    }
    database = &services().putPermanent<DatabaseService>(
        [this] { return std::make_unique<DatabaseService>(*store, executorFactory()); });
    api = &services().putPermanent<ApiService>([this] { return std::make_unique<ApiService>(*database); });
    ASSERT_EQ(database->initDb(), std::nullopt);
  }

  // The connection of the till's data-access service; by default the one the program makes.
  virtual DatabaseService::ExecutorFactory executorFactory() { return {}; }

  // The services close their connections before the scratch database is dropped.
  void TearDown() override {
    databaseThreads().waitForDone();
    services().clear();
    postgres.reset();
  }

  // An account as the settings' employee editor would store it; its id.
  QString addUser(const QString& code, const QString& password, const QString& role, bool active = true,
                  bool mustChange = false) const {
    return addUserWithHash(code, PasswordHasher::hash(password), role, active, mustChange);
  }

  QString addUserWithHash(const QString& code, const QString& passwordHash, const QString& role, bool active = true,
                          bool mustChange = false) const {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    database->saveUser(UsersCompanion::insert({.id = id,
                                               .loginCode = code,
                                               .name = QStringLiteral("Nom de ") + code,
                                               .passwordHash = passwordHash,
                                               .role = role,
                                               .mustChangePassword = mustChange,
                                               .isActive = active,
                                               .createdAt = QDateTime::currentDateTime()}));
    return id;
  }

  std::optional<User> user(const QString& id) const {
    for (const User& candidate : database->getAllUsers()) {
      if (candidate.id == id) return candidate;
    }
    return std::nullopt;
  }

  // Lets every background step and the UI-thread step after it run. A chain of steps takes one
  // round each; no chain here is longer than the rounds given.
  static void settle() {
    for (int round = 0; round < 8; ++round) {
      databaseThreads().waitForDone();
      QCoreApplication::processEvents();
    }
  }

  LocalStore* store = nullptr;
  std::unique_ptr<ScratchDatabase> postgres;
  DatabaseService* database = nullptr;
  ApiService* api = nullptr;
};

}  // namespace zivora::test
