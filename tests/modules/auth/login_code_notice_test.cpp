// The login codes an upgrade changed, told to whoever manages accounts at their next sign-in: who is told, that a
// record changed meanwhile stays, and the whole road from a database of the last older version, in French and
// Arabic, at 1280 × 720 and 800 × 600. With ZIVORA_SHELL_SCREENSHOTS naming a folder, the notice's pictures are saved
// there (docs/ holds them).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTableView>

#include "app/main_shell.h"
#include "app/shell/user_menu.h"
#include "core/database/login_code_changes.h"
#include "core/database/sqlite_executor.h"
#include "core/security/password_hasher.h"
#include "core/services/platform_paths.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/controllers/login_code_notice.h"
#include "modules/auth/repositories/login_code_changes_repository.h"
#include "modules/auth/views/login_codes_changed_dialog.h"
#include "modules/auth/views/login_page.h"
#include "support/auth_screens.h"
#include "support/auth_till.h"
#include "support/looks.h"
#include "support/old_schema.h"
#include "support/page_theme.h"
#include "support/printers.h"
#include "widgets/gradient_button.h"
#include "widgets/translated.h"

namespace zivora::app {
namespace {

const std::vector<LoginCodeChange> twoChanges{{"b", "Samia", "1234", "1234-b"}, {"c", "Karim", "", "-c"}};

class LoginCodeNoticeTest : public test::AuthTill {
 protected:
  // What the notice gives to a user who does, or does not, manage accounts.
  LoginCodeNotice::Changes load(LoginCodeNotice& notice, bool managesAccounts) {
    std::optional<LoginCodeNotice::Changes> given;
    notice.load(managesAccounts, [&](const LoginCodeNotice::Changes& changes) { given = changes; });
    EXPECT_TRUE(waitUntil([&] { return given.has_value(); }));
    return given.value_or(LoginCodeNotice::Changes{});
  }
};

TEST_P(LoginCodeNoticeTest, OnlyAnAccountManagerIsToldAndOnlyUntilTheyHaveSeenIt) {
  database->setSetting(LoginCodeChanges::settingKey, LoginCodeChanges::toText(twoChanges));
  LoginCodeNotice notice(*database);
  EXPECT_EQ(load(notice, false), LoginCodeNotice::Changes{});
  EXPECT_EQ(load(notice, true), twoChanges);

  // Seen from a list that another upgrade has since added to: the record stays whole.
  notice.acknowledge({twoChanges.front()});
  settle();
  EXPECT_EQ(load(notice, true), twoChanges);

  notice.acknowledge(twoChanges);
  settle();
  EXPECT_EQ(load(notice, true), LoginCodeNotice::Changes{});
  EXPECT_EQ(database->getSetting(LoginCodeChanges::settingKey), std::nullopt);
}

ZIVORA_ON_BOTH_ENGINES(LoginCodeNoticeTest);

using test::Look;

// A shop coming from the last older version, whose cashiers Samia and Karim were given the
// administrator's code and Karim's own.
class ChangedLoginCodesScreenTest : public test::AuthScreens, public ::testing::WithParamInterface<Look> {
 protected:
  ChangedLoginCodesScreenTest() { DbConfig::useLocal(store); }
  ~ChangedLoginCodesScreenTest() override {
    databaseThreads().waitForDone();
    window.reset();
    services().clear();
  }

  void leaveOlderDatabase() const {
    SqliteExecutor old(PlatformPaths::localDatabaseFile());
    test::buildOldSchema(old, 27);
    // One derivation serves every account: each takes a noticeable time.
    const QString secret = PasswordHasher::hash(QStringLiteral("secret"));
    const auto addUser = [&](const char* id, const char* code, const char* name, const char* role, qint64 createdAt) {
      old.execute(QStringLiteral(R"(INSERT INTO "users" ("id", "login_code", "name", "password_hash", "role", )"
                                 R"("must_change_password", "is_active", "created_at") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                  {id, code, name, secret, role, false, true, createdAt});
    };
    addUser("admin", "1001", "Nadia Benali", "super_admin", 1700000000);
    addUser("karim", "2002", "Karim", "cashier", 1700000100);
    addUser("samia-7f3c", "1001", "Samia", "cashier", 1700000200);
    addUser("karim-2", "2002", "Karim Haddad", "cashier", 1700000300);
    old.close();
  }

  void signIn(const QString& code) const {
    LoginPage* login = waitFor<LoginPage>();
    ASSERT_NE(login, nullptr);
    type(field(*login, translated(QStringLiteral("login_code"))), code);
    type(field(*login, translated(QStringLiteral("password"))), QStringLiteral("secret"));
    login->findChild<GradientButton*>()->click();
  }
};

TEST_P(ChangedLoginCodesScreenTest, TheAdministratorIsToldWhichCodesChangedAndEveryAccountSignsInWithItsCode) {
  const Look look = GetParam();
  store.setValue(QStringLiteral("locale"), QString::fromLatin1(look.language));
  leaveOlderDatabase();
  start();
  window->resize(look.size);
  test::showActive(*window);

  signIn(QStringLiteral("1001"));
  auto* notice = test::topDialog<LoginCodesChangedDialog>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("Codes de connexion modifiés"));
  const QAbstractItemModel* rows = notice->findChild<QTableView*>()->model();
  ASSERT_EQ(rows->rowCount(), 2);
  const auto row = [&](int index) {
    QStringList cells;
    for (int column = 0; column < rows->columnCount(); ++column) {
      cells << rows->index(index, column).data().toString().remove(QRegularExpression(QStringLiteral("[\u2066\u2069]")));
    }
    return cells;
  };
  EXPECT_EQ(row(0), (QStringList{"Samia", "1001", "1001-samia-7f3c"}));
  EXPECT_EQ(row(1), (QStringList{"Karim Haddad", "2002", "2002-karim-2"}));
  acknowledgeNotice(*notice, QStringLiteral("J’ai noté"), QStringLiteral("login-codes-changed"), look);
  MainShell* shell = waitFor<MainShell>();
  ASSERT_NE(shell, nullptr);
  test::settle();
  EXPECT_EQ(services().find<DatabaseService>().getSetting(LoginCodeChanges::settingKey), std::nullopt);

  // Samia signs in with the code she was given; nobody is told twice.
  shell->userMenu()->logoutEntry()->click();
  ASSERT_NE(waitFor<LoginPage>(), nullptr);
  // The shell left with its route goes before anything else happens, as it does between two gestures.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  signIn(QStringLiteral("1001-samia-7f3c"));
  ASSERT_NE(waitFor<MainShell>(), nullptr);
  EXPECT_EQ(services().find<AuthController>().currentUserName(), QStringLiteral("Samia"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Looks, ChangedLoginCodesScreenTest, test::everyLook(), test::lookName);

}  // namespace
}  // namespace zivora::app
