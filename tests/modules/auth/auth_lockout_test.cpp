// The lock-out of failed sign-ins: the schedule, the message, the shared counter of codes that differ in case or
// blanks, and a success that clears it, against an injected clock.
#include <gtest/gtest.h>

#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/controllers/login_throttle.h"
#include "support/auth_till.h"

namespace zivora::app {
namespace {

// Checks the lock-out first on the throttle alone, with times made by hand, then through a
// controller whose clock is the fixture's own, so that minutes of lock pass without waiting. The
// lock starts at 30 seconds on the fifth failure and doubles up to 300: the eighth gives 240, and
// the ninth, which would give 480, is held at 300. The count of 100000 makes sure that the
// doubling does not overflow. Two figures recur below: the failure that sets a lock announces its
// full length, such as 30, while later attempts announce the seconds left plus one, such as 31.
TEST(LoginThrottleTest, LocksFromTheFifthFailureDoublingUpToFiveMinutes) {
  const std::pair<int, std::optional<qint64>> schedule[] = {
      {1, std::nullopt}, {4, std::nullopt}, {5, 30},   {6, 60},   {7, 120},
      {8, 240},          {9, 300},          {10, 300}, {40, 300}, {100000, 300},
  };
  for (const auto& [failures, lock] : schedule) EXPECT_EQ(LoginThrottle::lockSeconds(failures), lock) << failures;
  // The key loses the blanks at its ends and its capitals, but keeps the blank inside.
  EXPECT_EQ(LoginThrottle::keyOf(QStringLiteral("  AbC 1\t")), QStringLiteral("abc 1"));
}

TEST(LoginThrottleTest, AnnouncesTheWholeSecondsLeftPlusOne) {
  LoginThrottle throttle;
  const QDateTime start(QDate(2024, 3, 5), QTime(10, 0));
  // Five failures at the same instant set a lock that ends 30 seconds after `start`.
  for (int failure = 0; failure < 5; ++failure) throttle.recordFailure(QStringLiteral("k"), start);
  // The milliseconds left are cut to whole seconds, then one is added. After 17600 ms, 12400
  // remain, giving 12 + 1 = 13; with 1 ms left the answer is still 1, never 0. At exactly 30000 ms
  // the lock is over.
  const std::pair<qint64, std::optional<qint64>> cases[] = {{0, 31},    {17600, 13},           {29000, 2},
                                                            {29999, 1}, {30000, std::nullopt}, {45000, std::nullopt}};
  for (const auto& [elapsed, left] : cases) {
    EXPECT_EQ(throttle.secondsLeft(QStringLiteral("k"), start.addMSecs(elapsed)), left) << elapsed;
  }
  EXPECT_EQ(throttle.secondsLeft(QStringLiteral("other"), start), std::nullopt);
}

// Sign-in attempts of one till whose clock the test moves.
class LockOutTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    adminId = addUser(QStringLiteral("Boss"), QStringLiteral("secret-1"), QStringLiteral("super_admin"));
    // The clock reads `now` each time it is called, so advance() takes effect on a controller that
    // already exists.
    auth = std::make_unique<AuthController>(
        *api, *database, *store, [this] { return now; }, &throttle);
  }

  // The attempt's answer, and the message it left.
  std::pair<bool, std::optional<QString>> attempt(const QString& code, const QString& password) {
    std::optional<bool> answer;
    auth->login(code, password, auth.get(), [&](bool signedIn) { answer = signedIn; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(auth->isLoading());
    return {answer.value_or(false), auth->errorMessage()};
  }

  void advance(qint64 seconds) { now = now.addSecs(seconds); }

  // Has to match the controller's message to the letter, since the tests compare the whole text.
  static std::optional<QString> lockedFor(int seconds) {
    return QStringLiteral("Trop de tentatives. Réessayez dans %1 s.").arg(seconds);
  }

  QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
  // Declared, like `now`, before `auth`, so that both outlive the controller that uses them.
  LoginThrottle throttle;
  QString adminId;
  std::unique_ptr<AuthController> auth;
};

TEST_F(LockOutTest, TheFifthFailureLocksEvenTheRightPasswordForThirtySeconds) {
  for (int failure = 1; failure <= 4; ++failure) {
    EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")), std::make_pair(false, std::optional<QString>()))
        << failure;
  }
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")), std::make_pair(false, lockedFor(30)));
  // The clock has not moved, so 30 whole seconds remain and the message says 31. The password is
  // right, but the lock comes first.
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("secret-1")), std::make_pair(false, lockedFor(31)));
  EXPECT_FALSE(auth->isLoggedIn());
  advance(17);
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("secret-1")), std::make_pair(false, lockedFor(14)));

  // An expired lock keeps the count: the next failure locks for twice as long.
  advance(13);
  // Exactly 30 seconds have passed, so the lock is over. This counts as the sixth failure, hence
  // 60: the two attempts refused during the lock were not counted, or it would be the eighth and
  // give 240.
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")), std::make_pair(false, lockedFor(60)));
  advance(60);
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")), std::make_pair(false, lockedFor(120)));
  advance(120);
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")), std::make_pair(false, lockedFor(240)));
  for (int failure = 9; failure <= 11; ++failure) {
    advance(300);
    EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")), std::make_pair(false, lockedFor(300)))
        << failure;
  }

  // A success clears the count and the lock of that code.
  advance(300);
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("secret-1")),
            std::make_pair(true, std::optional<QString>()));
  // Four failures without a message show that the count restarted from zero; had it been kept, the
  // first of them would have locked for 300 seconds.
  for (int failure = 1; failure <= 4; ++failure) {
    EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")).second, std::nullopt) << failure;
  }
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("wrong")).second, lockedFor(30));
}

TEST_F(LockOutTest, CodesThatDifferOnlyInCaseOrBlanksShareOneCounter) {
  addUser(QStringLiteral("off"), QStringLiteral("secret-2"), QStringLiteral("cashier"), false);
  // Unknown codes, an inactive account and a wrong password all count, all under the key "boss".
  const std::pair<const char*, const char*> failures[] = {
      {"boss", "secret-1"}, {" BOSS ", "secret-1"}, {"Boss", "wrong"}, {"bOsS\t", "secret-1"}};
  for (const auto& [code, password] : failures) {
    EXPECT_EQ(attempt(QString::fromLatin1(code), QString::fromLatin1(password)).second, std::nullopt) << code;
  }
  // The password is right but the code is not the account's own spelling, so this is the fifth
  // failure under "boss". The next line shows that the real account is locked with it.
  EXPECT_EQ(attempt(QStringLiteral("BOSS"), QStringLiteral("secret-1")).second, lockedFor(30));
  EXPECT_EQ(attempt(QStringLiteral("Boss"), QStringLiteral("secret-1")), std::make_pair(false, lockedFor(31)));

  // Another code keeps its own count; an inactive account is refused like a wrong password.
  for (int failure = 1; failure <= 4; ++failure) {
    EXPECT_EQ(attempt(QStringLiteral("off"), QStringLiteral("secret-2")),
              std::make_pair(false, std::optional<QString>()));
  }
  // The code "off" reaches its own fifth failure here and gets the first lock of 30 seconds,
  // untouched by the five failures of "boss".
  EXPECT_EQ(attempt(QStringLiteral("off"), QStringLiteral("secret-2")).second, lockedFor(30));
}

TEST_F(LockOutTest, ALockThatStartsWhileThePasswordIsCheckedRefusesTheSignInAndStays) {
  std::optional<bool> answer;
  // login() returns before its answer is known, which lets the failures below be recorded while
  // the password check is still under way.
  auth->login(QStringLiteral("Boss"), QStringLiteral("secret-1"), auth.get(), [&](bool signedIn) { answer = signedIn; });
  // Meanwhile, failures of the same code elsewhere in the program lock it.
  for (int failure = 1; failure <= 5; ++failure) throttle.recordFailure(LoginThrottle::keyOf(QStringLiteral("boss")), now);
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  settle();
  EXPECT_FALSE(*answer);
  EXPECT_FALSE(auth->isLoggedIn());
  EXPECT_FALSE(auth->isLoading());
  // The message gives the time left on a lock that already exists, hence 31 and not 30.
  EXPECT_EQ(auth->errorMessage(), lockedFor(31));
  // Still 31 means that the refused sign-in neither cleared the lock nor counted as a sixth
  // failure, which would have locked for 60 seconds.
  EXPECT_EQ(throttle.secondsLeft(QStringLiteral("boss"), now), 31);
  EXPECT_EQ(database->getSetting(QStringLiteral("current_user_id")).value_or(QString()), QString());
}

TEST_F(LockOutTest, EveryControllerOfTheProgramSharesTheTables) {
  AuthController first(*api, *database, *store, [this] { return now; });
  AuthController second(*api, *database, *store, [this] { return now; });
  // The shared counters outlive this test, so a random code makes sure that the count starts from
  // zero.
  const QString code = QStringLiteral("shared-") + QUuid::createUuid().toString(QUuid::Id128);
  for (int failure = 1; failure <= 5; ++failure) {
    // The second controller takes failures 1, 3 and 5, the first takes 2 and 4. Neither reaches
    // five alone, so the lock below can only come from a common count.
    AuthController& controller = failure % 2 == 0 ? first : second;
    bool answered = false;
    controller.login(code, QStringLiteral("x"), &controller, [&](bool) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
  }
  EXPECT_EQ(second.errorMessage(), lockedFor(30));
}

}  // namespace
}  // namespace zivora::app
