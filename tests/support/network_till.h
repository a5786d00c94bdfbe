// A till whose network to the shared PostgreSQL database the test holds or cuts (PostgreSQL only): its data-access
// service through a delaying forwarder, with its time-outs set by the test, and what tells whether a taking it wrote
// while its network failed was told as it ended.
#pragma once

#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <functional>
#include <memory>

#include "core/database/commit_outcome_unknown.h"
#include "core/database/db_config.h"
#include "core/database/executor_factory.h"
#include "core/services/local_store.h"
#include "support/delay_proxy.h"
#include "support/sale_writes_support.h"

namespace zivora::test {

class NetworkTill : public WritesTest {
 public:
  enum class Told { Stored, NotStored, Unknown };

  // One taking of the till, written under the id given; its rows are in `table`.
  struct Taking {
    const char* name;
    const char* table;
    std::function<void(const QString& id)> take;
  };

 protected:
  static inline const QString station = QStringLiteral("Caisse 9");
  static inline const QString application = QStringLiteral("Zivora Pro - Caisse 9");

  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    proxy_ = std::make_unique<DelayProxy>(postgres().config().port());
  }
  void TearDown() override {
    till_.reset();
    tillStore_.reset();
    proxy_.reset();
    WritesTest::TearDown();
  }

  // The till over the network, with these time-outs, as the role the test server names or the one given.
  void openTill(PostgresTimeouts timeouts, const QString& role = {}) {
    timeouts_ = timeouts;
    role_ = role;
    startTill();
  }
  // The program closed and started again: its local store is read again from its folder.
  void restartTill() {
    till_.reset();
    tillStore_.reset();
    startTill();
  }
  // The till's settings name another role on the same server, and its database is opened again.
  void becomeRole(const QString& role) {
    role_ = role;
    ASSERT_EQ(till().initDb(), std::nullopt);
  }
  DatabaseService& till() { return *till_; }
  DelayProxy& network() { return *proxy_; }

  // The till answers within 1.25 s; the server times a statement out after 1 s.
  static PostgresTimeouts hurried() {
    PostgresTimeouts timeouts;
    timeouts.statement = std::chrono::milliseconds(1000);
    timeouts.grace = std::chrono::milliseconds(250);
    return timeouts;
  }

  static Told attempt(const Taking& taking, const QString& id) {
    try {
      taking.take(id);
      return Told::Stored;
    } catch (const CommitOutcomeUnknown&) {
      return Told::Unknown;
    } catch (const SqlError&) {
      return Told::NotStored;
    }
  }

  // What the till tells of the taking whose block the network held past its bound, and delivered afterwards, must be
  // what is stored; entered again, it counts once.
  void holdThenDeliver(const Taking& taking) {
    SCOPED_TRACE(taking.name);
    network().holdFrom(int(tripsOf(taking)));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Told told = attempt(taking, id);
    network().release();
    waitForTheLostConnection();
    expectToldAsStored(taking, id, told);
  }

  // Waits until the server has closed every connection that the till lost: its process has ended, after running what
  // the network delivered to it late, or was ended by the till. The till's own connections are no measure: it may
  // have none open, or one being closed.
  void waitForTheLostConnection() {
    for (int tries = 0; tries < 1000; ++tries) {
      if (network().leftBehind() == 0) return;
      QThread::msleep(10);
    }
    ADD_FAILURE() << "the till's lost connection is still open on the server";
  }

  void expectToldAsStored(const Taking& taking, const QString& id, Told told) {
    EXPECT_NE(told, Told::Unknown) << "the till can always tell here";
    EXPECT_EQ(storedUnder(taking, id), told == Told::Stored ? 1 : 0);
    // Told not stored, the cashier enters it again, from the form that keeps its id.
    if (told == Told::NotStored) {
      EXPECT_EQ(attempt(taking, id), Told::Stored);
    }
    EXPECT_EQ(storedUnder(taking, id), 1);
  }

  // The trips to the server that the taking costs, learnt from one taken under another id after a first one, which
  // may cost more (reading the shop's settings, preparing its statements).
  qint64 tripsOf(const Taking& taking) {
    taking.take(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const qint64 before = executor_->roundTrips();
    taking.take(QUuid::createUuid().toString(QUuid::WithoutBraces));
    return executor_->roundTrips() - before;
  }

  qint64 storedUnder(const Taking& taking, const QString& id) {
    return *integer(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(taking.table)), {id});
  }

 private:
  // The till's data-access service on its own local store, which outlives it in its folder.
  void startTill() {
    tillStore_ = std::make_unique<LocalStore>(tillFolder_.path());
    till_ = std::make_unique<DatabaseService>(*tillStore_, [this](const LocalStore&) {
      const DbConfig direct = postgres().config();
      const DbConfig viaNetwork(direct.host(), proxy_->port(), direct.database(),
                                role_.isEmpty() ? direct.username() : role_, direct.password());
      std::shared_ptr<SqlExecutor> made = createPostgresExecutor(viaNetwork, station, timeouts_);
      executor_ = std::dynamic_pointer_cast<PostgresExecutor>(made).get();
      return made;
    });
    ASSERT_EQ(till_->initDb(), std::nullopt);
    till_->getSetting(QStringLiteral("shop_name"));  // the opening's checks run at the first statement
  }

  std::unique_ptr<DelayProxy> proxy_;
  QTemporaryDir tillFolder_;
  std::unique_ptr<LocalStore> tillStore_;
  std::unique_ptr<DatabaseService> till_;
  PostgresExecutor* executor_ = nullptr;
  PostgresTimeouts timeouts_;
  QString role_;
};

}  // namespace zivora::test
