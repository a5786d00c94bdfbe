// Calls run off the UI thread: a typed refusal reaches the receiver whole, a receiver that takes text gets only what a
// screen may show, the database threads stay apart from the global pool, a closed receiver gets nothing, and a
// repeated query keeps only its newest answer.
#include "core/utils/run_in_background.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

#include "core/database/debt_payment_refused.h"
#include "core/database/schema/verification_result.h"
#include "core/database/sql_error.h"
#include "core/utils/latest_request.h"
#include "core/utils/shown_error.h"
#include "core/utils/state_error.h"
#include "support/log_capture.h"

namespace zivora {
namespace {

bool waitUntil(const std::function<bool()>& condition) {
  const QDeadlineTimer deadline(10000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class RunInBackgroundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) application_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  static void TearDownTestSuite() { application_.reset(); }
  ~RunInBackgroundTest() override {
    databaseThreads().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }

  // Runs a call that throws what `thrown` throws; `failed` gets its failure.
  template <typename Failed>
  void runThrowing(const std::function<void()>& thrown, Failed failed) {
    runInBackground(
        &receiver, [thrown]() -> int {
          thrown();
          return 0;
        },
        [](int) {}, std::move(failed));
  }

  // A call that throws the engine's `words` and `code`: the screen is told `shown`, and the words go to the log once,
  // under `heading`.
  void expectTold(const char* words, const char* code, const QString& shown, const QString& heading) {
    const test::LogCapture log;
    std::optional<QString> text;
    const SqlError thrown(QString::fromUtf8(words), QString::fromLatin1(code));
    runThrowing([thrown] { throw thrown; }, [&](const QString& told) { text = told; });
    ASSERT_TRUE(waitUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, shown);
    const QStringList details = log.linesStartingWith(heading);
    ASSERT_EQ(details.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(details[0].contains(QString::fromUtf8(words))) << details[0].toStdString();
  }

  QObject receiver;

 private:
  static inline int argc_ = 1;
  static inline char name_[] = "run_in_background_test";
  static inline char* argv_[] = {name_, nullptr};
  static inline std::unique_ptr<QCoreApplication> application_;
};

TEST_F(RunInBackgroundTest, ARefusalReachesTheReceiverWithItsReasonAndFigures) {
  std::optional<BackgroundFailure> failure;
  QString text;
  runInBackground(
      &receiver, []() -> int { throw DebtPaymentRefused(DebtPaymentRefused::Reason::AboveRemaining, 1250.5); },
      [](int) { ADD_FAILURE() << "a refused call succeeded"; },
      [&](const BackgroundFailure& refused) { failure = refused; });
  runInBackground(
      &receiver, []() -> int { throw DebtPaymentRefused(DebtPaymentRefused::Reason::NotPositive); }, [](int) {},
      [&](const QString& message) { text = message; });
  ASSERT_TRUE(waitUntil([&] { return failure && !text.isEmpty(); }));

  const std::optional<DebtPaymentRefused> refusal = failure->as<DebtPaymentRefused>();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->reason(), DebtPaymentRefused::Reason::AboveRemaining);
  EXPECT_DOUBLE_EQ(refusal->remaining(), 1250.5);
  EXPECT_EQ(failure->text(), QString::fromUtf8(refusal->what()));
  // As the base it derives from too, and as nothing else.
  EXPECT_TRUE(failure->as<ShownError>());
  EXPECT_FALSE(failure->as<StateError>());
  EXPECT_EQ(text, QString::fromUtf8(DebtPaymentRefused(DebtPaymentRefused::Reason::NotPositive).what()));
}

// An engine's or the program's own words never reach a screen: a receiver that takes text gets the French text of a
// failure written for the user, and for any other the one sentence that sends to the log, where the words are.
TEST_F(RunInBackgroundTest, AReceiverOfTextGetsFrenchWordsOnlyAndTheLogTheRest) {
  using Thrown = std::function<void()>;
  const struct {
    const char* name;
    Thrown thrown;
    QString shown;
    const char* logged;
  } cases[] = {
      {"an engine's error", [] { throw SqlError(QStringLiteral("relation \"x\" does not exist"), "42P01"); },
       BackgroundFailure::unexpected, "relation \"x\" does not exist"},
      {"a record the checks refused",
       [] { throw InvalidDataError(QStringLiteral("CustomersCompanion(id: c1)"), {{"name", kRequiredMessage}}); },
       BackgroundFailure::unexpected, "Sorry, CustomersCompanion(id: c1)"},
      {"no database open", [] { throw StateError("Database not initialized"); }, BackgroundFailure::unexpected,
       "Database not initialized"},
      {"something that is no exception", [] { throw 42; }, BackgroundFailure::unexpected, "unknown error"},
      {"a refusal", [] { throw DebtPaymentRefused(DebtPaymentRefused::Reason::NotPositive); },
       QString::fromUtf8(DebtPaymentRefused(DebtPaymentRefused::Reason::NotPositive).what()), nullptr},
      {"a reason written for the screen", [] { throw ShownError(QStringLiteral("dossier Documents introuvable")); },
       QStringLiteral("dossier Documents introuvable"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::LogCapture log;
    std::optional<QString> text;
    runThrowing(c.thrown, [&](const QString& shown) { text = shown; });
    ASSERT_TRUE(waitUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, c.shown);
    const QStringList details = log.linesStartingWith(QStringLiteral("[APP] Unexpected failure: "));
    if (c.logged) {
      ASSERT_EQ(details.size(), 1);
      EXPECT_TRUE(details[0].contains(QString::fromUtf8(c.logged))) << details[0].toStdString();
    } else {
      EXPECT_TRUE(details.isEmpty());
    }
  }
}

// A database that could not be reached is told as such, in French, whatever the engine, and the engine's words go to
// the log under that heading; a failure that another try would meet again stays unexpected.
TEST_F(RunInBackgroundTest, ADatabaseOutOfReachIsToldAsSuchAndItsWordsAreLogged) {
  const QString outOfReach =
      QStringLiteral("Base de données injoignable : vérifiez le réseau et le serveur, puis réessayez.");
  const QString outOfReachLog = QStringLiteral("[DB] Database out of reach: ");
  const QString unexpectedLog = QStringLiteral("[APP] Unexpected failure: ");
  const struct {
    const char* name;
    const char* words;
    const char* code;
    bool outOfReach;
  } cases[] = {
      {"a server where none listens", "connection to server failed: Connection refused", "08001", true},
      {"a session the server ended", "terminating connection due to administrator command", "57P01", true},
      {"a connection lost", "server closed the connection unexpectedly", "08006", true},
      {"a server that did not answer", "The database server did not answer within 35 s.", "08006", true},
      {"a file that cannot be opened", "unable to open database file", "14", true},
      {"a file that cannot be read", "disk I/O error", "266", true},
      {"a missing table", "relation \"x\" does not exist", "42P01", false},
      {"a broken constraint", "UNIQUE constraint failed: users.login_code", "2067", false},
      {"a busy file", "database is locked", "5", false},
      {"no code", "Column \"total\" does not hold a number", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectTold(c.words, c.code, c.outOfReach ? outOfReach : BackgroundFailure::unexpected,
               c.outOfReach ? outOfReachLog : unexpectedLog);
  }
}

// A server that answered, to refuse the till's login or to cancel a statement that waited too long, is told what it
// said, in French, and its words go to the log; a broken rule of the schema stays unexpected.
TEST_F(RunInBackgroundTest, WhatTheDatabaseServerAnsweredIsToldAsItself) {
  const struct {
    const char* name;
    const char* words;
    const char* code;
    QString shown;
    const char* heading;
  } cases[] = {
      {"a statement the server cancelled", "canceling statement due to statement timeout", "57014",
       BackgroundFailure::busy, "[DB] Database refused: "},
      {"a wrong password", "password authentication failed for user \"till\"", "28P01",
       BackgroundFailure::passwordRefused, "[DB] Database refused: "},
      {"a user the server does not know", "role \"till\" does not exist", "28000", BackgroundFailure::userRefused,
       "[DB] Database refused: "},
      {"a database the server does not have", "database \"shop\" does not exist", "3D000",
       BackgroundFailure::unknownDatabase, "[DB] Database refused: "},
      {"a duplicate key", "duplicate key value violates unique constraint \"users_login_code\"", "23505",
       BackgroundFailure::unexpected, "[APP] Unexpected failure: "},
      {"a missing value", "null value in column \"name\" violates not-null constraint", "23502",
       BackgroundFailure::unexpected, "[APP] Unexpected failure: "},
      {"a broken check", "new row for relation \"products\" violates check constraint \"stock\"", "23514",
       BackgroundFailure::unexpected, "[APP] Unexpected failure: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectTold(c.words, c.code, c.shown, QString::fromLatin1(c.heading));
  }
}

TEST_F(RunInBackgroundTest, SomethingThatIsNoExceptionIsAnUnknownError) {
  std::optional<BackgroundFailure> failure;
  runInBackground(
      &receiver, []() -> int { throw 42; }, [](int) {}, [&](const BackgroundFailure& thrown) { failure = thrown; });
  ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
  EXPECT_EQ(failure->text(), QStringLiteral("unknown error"));
  EXPECT_FALSE(failure->as<std::exception>());
}

TEST_F(RunInBackgroundTest, StalledDatabaseCallsLeaveTheGlobalPoolFree) {
  // Every database thread waits, as on a server that does not answer.
  QSemaphore release;
  std::atomic<int> stalled = 0;
  int answered = 0;
  const int threads = databaseThreads().maxThreadCount();
  for (int call = 0; call < threads + 1; ++call) {
    runInBackground(
        &receiver,
        [&] {
          ++stalled;
          release.acquire();
          return 1;
        },
        [&](int) { ++answered; }, [](const QString&) {});
  }
  ASSERT_TRUE(waitUntil([&] { return stalled == threads; }));

  // Work on the global pool, pictures or printing, still runs at once.
  std::atomic<int> ran = 0;
  for (int task = 0; task < QThreadPool::globalInstance()->maxThreadCount(); ++task) {
    QThreadPool::globalInstance()->start([&] { ++ran; });
  }
  EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
  EXPECT_EQ(ran, QThreadPool::globalInstance()->maxThreadCount());

  release.release(threads + 1);
  ASSERT_TRUE(waitUntil([&] { return answered == threads + 1; }));
}

TEST_F(RunInBackgroundTest, AClosedReceiverGetsNothing) {
  auto closing = std::make_unique<QObject>();
  QSemaphore release;
  bool reached = false;
  runInBackground(
      closing.get(),
      [&] {
        release.acquire();
        return 1;
      },
      [&](int) { reached = true; }, [&](const QString&) { reached = true; });
  closing.reset();
  release.release();
  databaseThreads().waitForDone();
  QCoreApplication::processEvents();
  EXPECT_FALSE(reached);
}

TEST_F(RunInBackgroundTest, ARepeatedQueryKeepsOnlyTheNewestAnswer) {
  LatestRequest search;
  QSemaphore first;
  QStringList shown;
  QStringList failures;
  const auto show = [&](const QString& result) { shown << result; };
  const auto fail = [&](const QString& failure) { failures << failure; };

  // The first request answers last, after the second has been asked and answered.
  search.run(
      &receiver,
      [&] {
        first.acquire();
        return QStringLiteral("ca");
      },
      show, fail);
  search.run(&receiver, [] { return QStringLiteral("caf"); }, show, fail);
  ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
  first.release();
  databaseThreads().waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, QStringList{QStringLiteral("caf")});

  // A failure of an overtaken request is dropped too; the newest one's is told.
  search.run(&receiver, []() -> QString { throw ShownError(QStringLiteral("overtaken")); }, show, fail);
  databaseThreads().waitForDone();
  search.run(&receiver, []() -> QString { throw ShownError(QStringLiteral("newest")); }, show, fail);
  ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
  EXPECT_EQ(failures, QStringList{QStringLiteral("newest")});
  EXPECT_EQ(shown, QStringList{QStringLiteral("caf")});
}

}  // namespace
}  // namespace zivora
