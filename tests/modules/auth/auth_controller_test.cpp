// The sign-in state: signing in and out, the station's settings, upgrading old password forms, restoring the station's
// user at start, the rights of the role (an unknown role holds none), and the password change.
#include "modules/auth/controllers/auth_controller.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "core/database/row_operations.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/controllers/login_throttle.h"
#include "modules/auth/repositories/role_repository.h"
#include "support/auth_till.h"

namespace zivora::app {
namespace {

// Drives the sign-in controller against the fixture's database and checks both the state it holds
// in memory and the settings it leaves behind. The fixture's helpers turn its callback-based calls
// into blocking ones by waiting until the callback has filled an optional. The tests of a restart
// build a second controller over the same api, database and store, so what it knows of the user
// comes from those objects and not from the first controller. The order of this list matters,
// since expected station values are compared position by position.
const QStringList stationKeys = {QStringLiteral("current_user_id"), QStringLiteral("current_user_name"),
                                 QStringLiteral("current_user_role"), QStringLiteral("employee_code")};

// The throttle belongs to the fixture, so failed sign-ins counted in one test do not reach the
// next. Controllers made without one share their counters across the program.
class AuthControllerTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    auth = std::make_unique<AuthController>(*api, *database, *store, Clock(), &throttle);
  }

  using Clock = AuthController::Clock;

  // Blocks until the controller answers. A missing answer also returns false, but the failed wait
  // has by then marked the test as failed, so it cannot pass for a plain refusal.
  bool signIn(const QString& code, const QString& password) {
    std::optional<bool> answer;
    auth->login(code, password, auth.get(), [&](bool signedIn) { answer = signedIn; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(false);
  }

  // The outer optional says whether an answer came, the inner one carries the refusal. An accepted
  // change therefore leaves `outcome` filled with an empty inner value, while a wrong current
  // password leaves it filled with a message.
  std::optional<QString> changePassword(const QString& newPassword, const std::optional<QString>& current) {
    std::optional<std::optional<QString>> outcome;
    auth->changePassword(newPassword, current, auth.get(),
                         [&](const std::optional<QString>& refusal) { outcome = refusal; });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(auth->isLoading());
    // The text keeps a missing answer from looking like success, which is std::nullopt here.
    return outcome.value_or(QStringLiteral("no answer"));
  }

  // The placeholder separates a setting that is absent from one that is blank, which an empty
  // string alone would confuse.
  QStringList stationValues() const {
    QStringList values;
    for (const QString& key : stationKeys) values.append(database->getSetting(key).value_or(QStringLiteral("<none>")));
    return values;
  }

  // A controller made at start, as the bindings make it.
  std::unique_ptr<AuthController> started() {
    auto controller = std::make_unique<AuthController>(*api, *database, *store, Clock(), &throttle);
    // onStart takes no callback to wait on, so settle() runs before the controller is handed to
    // the test.
    controller->onStart();
    settle();
    return controller;
  }

  // Declared before `auth` because members are destroyed in reverse order: the controller holding
  // this address goes first.
  LoginThrottle throttle;
  std::unique_ptr<AuthController> auth;
};

TEST_F(AuthControllerTest, ASignInFillsTheStateTheStationSettingsAndTheRights) {
  const QString id = addUser(QStringLiteral("1001"), QStringLiteral(" pass word "), QStringLiteral("cashier"));
  database->setSetting(QStringLiteral("warehouse_code"), QStringLiteral("W-1"));
  // Kept from before the first sign-in, so that the comparison further down shows whether signing
  // in rewrote the hash.
  const QString storedHash = user(id)->passwordHash;

  // The blanks around a password are part of it, so the trimmed form is refused. A single failure
  // leaves no message, as locks start only at the fifth.
  EXPECT_FALSE(signIn(QStringLiteral("1001"), QStringLiteral("pass word")));
  EXPECT_EQ(auth->errorMessage(), std::nullopt);
  EXPECT_TRUE(signIn(QStringLiteral("1001"), QStringLiteral(" pass word ")));
  EXPECT_TRUE(auth->isLoggedIn());
  EXPECT_FALSE(auth->isLoading());
  EXPECT_EQ(auth->currentUserId(), id);
  EXPECT_EQ(auth->currentUserName(), QStringLiteral("Nom de 1001"));
  EXPECT_EQ(auth->currentUserRole(), QStringLiteral("cashier"));
  EXPECT_FALSE(auth->mustChangePassword());
  EXPECT_FALSE(auth->isSuperAdmin());
  EXPECT_EQ(stationValues(),
            (QStringList{id, QStringLiteral("Nom de 1001"), QStringLiteral("cashier"), QStringLiteral("1001")}));
  // Only the restoration at start reads the linked shop.
  EXPECT_TRUE(auth->warehouseCode().isEmpty());
  EXPECT_FALSE(auth->isConfigured());
  // A current-form hash is kept as it is.
  EXPECT_EQ(user(id)->passwordHash, storedHash);

  const QStringList cashier = PermissionCatalogue::cashierDefaults();
  EXPECT_EQ(auth->permissions(), QSet<QString>(cashier.cbegin(), cashier.cend()));
  EXPECT_EQ(auth->rightsError(), std::nullopt);
  EXPECT_TRUE(auth->can(QStringLiteral("pos")));
  EXPECT_FALSE(auth->can(QStringLiteral("settings")));
  // Rights are matched key by key: holding "pos" does not bring "pos.refund" with it.
  EXPECT_FALSE(auth->can(QStringLiteral("pos.refund")));

  auth->logout();
  EXPECT_FALSE(auth->isLoggedIn());
  EXPECT_TRUE(auth->currentUserId().isEmpty());
  EXPECT_TRUE(auth->currentUserRole().isEmpty());
  EXPECT_FALSE(auth->can(QStringLiteral("pos")));
  EXPECT_TRUE(auth->permissions().isEmpty());
  EXPECT_EQ(stationValues(), (QStringList{QString(), QString(), QString(), QString()}));
}

TEST_F(AuthControllerTest, OldPasswordFormsAreUpgradedAtTheFirstSignIn) {
  // The oldest form is a bare SHA-256 in hexadecimal, with no salt, round count or prefix.
  const QString legacy =
      QString::fromLatin1(QCryptographicHash::hash(QByteArrayLiteral("caisse1"), QCryptographicHash::Sha256).toHex());
  const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
  // This form already has the current layout of scheme, rounds, salt and derived key, the last two
  // in Base64. Only its 1000 rounds, against the 120000 expected below, make it due for an
  // upgrade.
  const QString fewRounds = QStringLiteral("pbkdf2$1000$%1$%2")
                                .arg(QString::fromLatin1(salt.toBase64()),
                                     QString::fromLatin1(PasswordHasher::pbkdf2("caisse2", salt, 1000).toBase64()));
  const std::pair<QString, QString> accounts[] = {{QStringLiteral("caisse1"), legacy},
                                                  {QStringLiteral("caisse2"), fewRounds}};
  // Each account uses its password as its code too, so one string serves for both arguments of the
  // sign-in.
  for (const auto& [password, hash] : accounts) {
    const QString id = addUserWithHash(password, hash, QStringLiteral("cashier"));
    ASSERT_TRUE(signIn(password, password)) << password.toStdString();
    const QString upgraded = user(id)->passwordHash;
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("pbkdf2$120000$"))) << password.toStdString();
    EXPECT_TRUE(PasswordHasher::verify(password, upgraded));
    auth->logout();
    // The second sign-in proves that the upgraded hash still opens the account, and the next check
    // that a hash already in the current form is not written again.
    EXPECT_TRUE(signIn(password, password));
    EXPECT_EQ(user(id)->passwordHash, upgraded);
  }
}

TEST_F(AuthControllerTest, AnUnknownOrDeletedRoleHoldsNoRight) {
  const QString admin = addUser(QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("super_admin"));
  const QString custom = RoleRepository(*database).save(admin, std::nullopt, QStringLiteral("Vendeur"),
                                                        {QStringLiteral("pos"), QStringLiteral("products.edit")});
  // This role is saved first and removed further down, so that "orphan" points to a role that once
  // existed, whereas the role of "stranger" never did.
  const QString gone =
      RoleRepository(*database).save(admin, std::nullopt, QStringLiteral("Ancien"), {QStringLiteral("pos")});
  addUser(QStringLiteral("seller"), QStringLiteral("secret"), custom);
  addUser(QStringLiteral("orphan"), QStringLiteral("secret"), gone);
  addUser(QStringLiteral("stranger"), QStringLiteral("secret"), QStringLiteral("no-such-role"));
  // Must come before "orphan" signs in, because the rights are read at the sign-in.
  rows::remove(*database->db(), &AppDatabase::appRoles, gone);

  ASSERT_TRUE(signIn(QStringLiteral("admin"), QStringLiteral("secret")));
  EXPECT_TRUE(auth->isSuperAdmin());
  // The same count is expected at the end of the test, when the role table is gone: an
  // administrator's rights do not depend on that table.
  EXPECT_EQ(auth->permissions().size(), 27);
  EXPECT_TRUE(auth->can(QStringLiteral("users")));
  auth->logout();

  ASSERT_TRUE(signIn(QStringLiteral("seller"), QStringLiteral("secret")));
  EXPECT_EQ(auth->permissions(), (QSet<QString>{QStringLiteral("pos"), QStringLiteral("products.edit")}));
  EXPECT_TRUE(auth->can(QStringLiteral("products.edit")));
  EXPECT_FALSE(auth->can(QStringLiteral("stock")));
  EXPECT_EQ(auth->rightsError(), std::nullopt);
  auth->logout();

  for (const char* code : {"orphan", "stranger"}) {
    // An unknown role does not block the sign-in itself. The user gets in with no rights, and
    // rightsError() tells why.
    ASSERT_TRUE(signIn(QString::fromLatin1(code), QStringLiteral("secret"))) << code;
    EXPECT_TRUE(auth->permissions().isEmpty()) << code;
    EXPECT_FALSE(auth->can(QStringLiteral("pos"))) << code;
    EXPECT_EQ(auth->rightsError(), AuthController::unknownRoleMessage) << code;
    auth->logout();
  }

  // Rights that cannot be read: an administrator keeps every key, anyone else holds none.
  ASSERT_TRUE(signIn(QStringLiteral("seller"), QStringLiteral("secret")));
  // Dropping the table makes the next read of the role fail. It comes last because no custom role
  // can be read afterwards, and after the seller's sign-in so that rights already held are seen to
  // be taken away.
  database->db()->executor().execute(QStringLiteral("DROP TABLE app_roles"));
  bool reloaded = false;
  auth->loadPermissions([&] { reloaded = true; });
  ASSERT_TRUE(waitUntil([&] { return reloaded; }));
  EXPECT_TRUE(auth->permissions().isEmpty());
  // A failed read has its own message, distinct from that of a role that does not exist, though
  // both leave the user without rights.
  EXPECT_EQ(auth->rightsError(), AuthController::unreadableRoleMessage);
  auth->logout();
  ASSERT_TRUE(signIn(QStringLiteral("admin"), QStringLiteral("secret")));
  EXPECT_EQ(auth->permissions().size(), 27);
  // The error left by the seller's failed read does not carry over to the next user.
  EXPECT_EQ(auth->rightsError(), std::nullopt);
}

TEST_F(AuthControllerTest, ThePasswordChangeAsksForTheCurrentPasswordUnlessForced) {
  // The two trailing flags make the account active and oblige it to change its password.
  const QString id = addUser(QStringLiteral("1002"), QStringLiteral("first-pw"), QStringLiteral("cashier"), true, true);
  ASSERT_TRUE(signIn(QStringLiteral("1002"), QStringLiteral("first-pw")));
  EXPECT_TRUE(auth->mustChangePassword());

  // A current password that is given gets checked even while the change is forced. The refusal
  // leaves both the stored hash and the obligation as they were.
  EXPECT_EQ(changePassword(QStringLiteral("second-pw"), QStringLiteral("not-it")),
            AuthController::wrongCurrentPasswordMessage);
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("first-pw"), user(id)->passwordHash));
  EXPECT_TRUE(auth->mustChangePassword());

  // The forced change follows the sign-in at once and asks nothing more.
  EXPECT_EQ(changePassword(QStringLiteral("second-pw"), std::nullopt), std::nullopt);
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("second-pw"), user(id)->passwordHash));
  // The obligation has to end in the user's row as well as in the controller; otherwise the next
  // sign-in would ask for the change again.
  EXPECT_FALSE(user(id)->mustChangePassword);
  EXPECT_FALSE(auth->mustChangePassword());

  // The change is no longer forced, so the current password now goes with the new one.
  EXPECT_EQ(changePassword(QStringLiteral("third-pw"), QStringLiteral("second-pw")), std::nullopt);
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("third-pw"), user(id)->passwordHash));

  auth->logout();
  bool answered = false;
  // Called directly because changePassword() of the fixture waits for an answer, and with nobody
  // signed in none is expected. settle() leaves time for a wrong one to show up.
  auth->changePassword(QStringLiteral("fourth-pw"), std::nullopt, auth.get(),
                       [&](const std::optional<QString>&) { answered = true; });
  settle();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("third-pw"), user(id)->passwordHash));
}

TEST_F(AuthControllerTest, WithoutThePlatformLinkNobodyIsRestoredAtStart) {
  const QString id = addUser(QStringLiteral("1003"), QStringLiteral("secret"), QStringLiteral("cashier"));
  ASSERT_TRUE(signIn(QStringLiteral("1003"), QStringLiteral("secret")));
  const std::unique_ptr<AuthController> restarted = started();
  EXPECT_FALSE(restarted->isConfigured());
  EXPECT_FALSE(restarted->isLoggedIn());
  // The user's settings stay in place when no link is configured. Only the restoration is skipped,
  // unlike for a deactivated account, whose settings are blanked.
  EXPECT_EQ(stationValues().first(), id);
}

TEST_F(AuthControllerTest, WithThePlatformLinkTheStationsUserIsRestored) {
  const QString id = addUser(QStringLiteral("1004"), QStringLiteral("secret"), QStringLiteral("cashier"), true, true);
  ASSERT_TRUE(signIn(QStringLiteral("1004"), QStringLiteral("secret")));
  database->setSetting(QStringLiteral("endpoint"), QStringLiteral("shop.example/api/v2/"));
  database->setSetting(QStringLiteral("token"), QString());
  database->setSetting(QStringLiteral("warehouse_code"), QStringLiteral("W-7"));
  database->setSetting(QStringLiteral("warehouse_name"), QStringLiteral("Boutique"));
  // The role was changed on another till meanwhile.
  UsersCompanion promoted;
  // The station's settings still say "cashier" from the sign-in, so the restored "super_admin" can
  // only come from the user's row.
  promoted.role = QStringLiteral("super_admin");
  database->updateUser(id, promoted);

  const std::unique_ptr<AuthController> restarted = started();
  EXPECT_TRUE(restarted->isConfigured());
  EXPECT_EQ(api->endpoint(), QStringLiteral("https://shop.example"));
  EXPECT_EQ(api->token(), std::nullopt);
  EXPECT_TRUE(restarted->isLoggedIn());
  EXPECT_EQ(restarted->currentUserId(), id);
  EXPECT_EQ(restarted->currentUserName(), QStringLiteral("Nom de 1004"));
  EXPECT_EQ(restarted->currentUserRole(), QStringLiteral("super_admin"));
  // The start also writes the fresh role back over the outdated setting.
  EXPECT_EQ(database->getSetting(QStringLiteral("current_user_role")), QStringLiteral("super_admin"));
  EXPECT_EQ(restarted->warehouseCode(), QStringLiteral("W-7"));
  EXPECT_EQ(restarted->warehouseName(), QStringLiteral("Boutique"));
  // The account was created with a forced change and never made it, yet a restored session does
  // not ask for it, unlike a sign-in.
  EXPECT_FALSE(restarted->mustChangePassword());
  EXPECT_EQ(restarted->permissions().size(), 27);

  // After signing out and in again the linked shop is not read again.
  restarted->logout();
  bool answered = false;
  // signIn() acts on `auth`, so the restarted controller is driven by hand.
  restarted->login(QStringLiteral("1004"), QStringLiteral("secret"), restarted.get(), [&](bool) { answered = true; });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  EXPECT_TRUE(restarted->isLoggedIn());
  EXPECT_TRUE(restarted->warehouseCode().isEmpty());
  EXPECT_TRUE(restarted->warehouseName().isEmpty());
}

TEST_F(AuthControllerTest, ADeactivatedAccountIsForgottenAtStart) {
  const QString id = addUser(QStringLiteral("1005"), QStringLiteral("secret"), QStringLiteral("cashier"));
  ASSERT_TRUE(signIn(QStringLiteral("1005"), QStringLiteral("secret")));
  // With the link in place the start goes on to look at the account. Without it the settings would
  // be left alone and the last check would fail.
  database->setSetting(QStringLiteral("endpoint"), QStringLiteral("https://shop.example"));
  database->setSetting(QStringLiteral("token"), QStringLiteral("t0k3n"));
  UsersCompanion deactivated;
  deactivated.isActive = false;
  database->updateUser(id, deactivated);

  const std::unique_ptr<AuthController> restarted = started();
  EXPECT_TRUE(restarted->isConfigured());
  EXPECT_EQ(api->token(), QStringLiteral("t0k3n"));
  EXPECT_FALSE(restarted->isLoggedIn());
  EXPECT_EQ(stationValues(), (QStringList{QString(), QString(), QString(), QString()}));
}

TEST_F(AuthControllerTest, AtStartTheChosenDatabaseIsOpenedWhenNoneIsOpen) {
  // A service of its own, not yet open, which can learn the chosen database only from the shared
  // store.
  DatabaseService closed(*store);
  AuthController controller(*api, closed, *store);
  controller.onStart();
  ASSERT_TRUE(waitUntil([&] { return closed.isReady(); }));
  settle();

  // With the choice cleared, a start has nothing to open. A fresh service is needed because
  // `closed` is open by now.
  DbConfig::clear(*store);
  DatabaseService unchosen(*store);
  AuthController idle(*api, unchosen, *store);
  idle.onStart();
  settle();
  EXPECT_FALSE(unchosen.isReady());
}

TEST(PlatformAddressTest, IsNormalisedBeforeUse) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   ", ""},
      {"shop.example", "https://shop.example"},
      {" http://shop.example/ ", "http://shop.example"},
      {"https://shop.example/API/V2//", "https://shop.example"},
      {"https://shop.example/api", "https://shop.example"},
      {"https://shop.example/apiv2", "https://shop.example/apiv2"},
      {"shop.example/base/api/v2", "https://shop.example/base"},
  };
  for (const auto& [typed, normalised] : cases) {
    EXPECT_EQ(ApiService::normalizeBaseUrl(QString::fromLatin1(typed)), QString::fromLatin1(normalised)) << typed;
  }
}

}  // namespace
}  // namespace zivora::app
