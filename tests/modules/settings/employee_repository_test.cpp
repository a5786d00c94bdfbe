// Accounts as the users tab changes them: who may do what to whom, which roles may be given, unique login codes, two
// tills adding the same code at once, and a role deleted on one till while another gives it; on both engines.
#include "modules/settings/repositories/employee_repository.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>

#include "core/database/row_operations.h"
#include "core/database/sql_error.h"
#include "core/security/employee_refused.h"
#include "core/security/password_hasher.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/repositories/role_repository.h"
#include "support/opened_service_fixture.h"
#include "support/refusal_outcome.h"

namespace zivora {
namespace {

using app::EmployeeRepository;

// The shop of every case: two active administrators, a manager whose role grants the cashier's
// keys and "users", two cashiers, the roles they hold, and a role "boss" with more keys than the
// manager's.
class EmployeeRepositoryTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // The returned list is dropped. The fixture itself inserts only "manager" and "boss", though
    // the accounts below also hold "super_admin" and "cashier".
    app::RoleRepository(service()).all();
    addRole(QStringLiteral("manager"), PermissionCatalogue::cashierDefaults() << QStringLiteral("users"));
    addRole(QStringLiteral("boss"), PermissionCatalogue::allKeys());
    const std::pair<const char*, const char*> accounts[] = {
        {"admin", "super_admin"}, {"admin2", "super_admin"}, {"manager", "manager"}, {"cashier", "cashier"}, {"cashier2", "cashier"}};
    for (const auto& [id, role] : accounts) addAccount(QString::fromLatin1(id), QString::fromLatin1(role));
  }

  // Writes the role as a row, past the checks of RoleRepository. The id serves as the name too,
  // and the keys are stored as a compact JSON array, for example ["users"].
  void addRole(const QString& id, const QStringList& keys) {
    sql::insert(database(), database().appRoles(),
                AppRolesCompanion::insert(
                    {.id = id,
                     .name = id,
                     .permissions = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact)),
                     .isSystem = false,
                     .createdAt = at(2024, 1, 1)}));
  }

  // The login code is the id with "code-" in front, such as "code-cashier", and later tests rely
  // on that form. The password hash is a plain word that belongs to no password; tests only look
  // at whether it changes.
  void addAccount(const QString& id, const QString& role, bool active = true) {
    service().saveUser(UsersCompanion::insert({.id = id,
                                               .loginCode = QStringLiteral("code-") + id,
                                               .name = id,
                                               .passwordHash = QStringLiteral("hash"),
                                               .role = role,
                                               .mustChangePassword = false,
                                               .isActive = active,
                                               .createdBy = std::nullopt,
                                               .createdAt = at(2024, 1, 1)}));
  }

  // Reads the row afresh at each call, so a test sees what is stored now. An id without a row
  // makes value() throw.
  User account(const QString& id) { return rows::byId(database(), &AppDatabase::users, id).value(); }

  // Turns a change into text: "allowed" when it goes through, otherwise the message of the
  // EmployeeRefused it threw, which the tests compare with that class's constants.
  static QString outcomeOf(const std::function<void()>& change) { return test::outcomeOf<EmployeeRefused>(change); }

  EmployeeRepository repository() { return EmployeeRepository(service()); }
};

TEST_P(EmployeeRepositoryTest, WhoMayDoWhatToWhom) {
  const QString allowed = QStringLiteral("allowed");
  const QString& adminOnly = EmployeeRefused::superAdminOnly;
  const QString& notAllowed = EmployeeRefused::notAllowed;
  enum Action { Grant, Reset, Deactivate, Edit };
  const struct {
    const char* actor;
    Action action;
    const char* target;
    QString expected;
  } cases[] = {
      // Giving the role "super_admin" to a cashier.
      {"admin", Grant, "cashier", allowed},
      {"manager", Grant, "cashier", adminOnly},
      {"cashier", Grant, "cashier2", notAllowed},
      // Taking it from an administrator (another one stays active).
      {"admin", Grant, "admin2", allowed},
      {"manager", Grant, "admin2", adminOnly},
      // A new password for an administrator, and for a cashier.
      {"admin", Reset, "admin2", allowed},
      {"manager", Reset, "admin2", adminOnly},
      {"cashier", Reset, "admin2", notAllowed},
      {"manager", Reset, "cashier", allowed},
      {"cashier", Reset, "cashier2", notAllowed},
      // Switching off an administrator, a cashier, oneself.
      {"admin", Deactivate, "admin2", allowed},
      {"manager", Deactivate, "admin2", adminOnly},
      {"cashier", Deactivate, "admin2", notAllowed},
      {"manager", Deactivate, "cashier", allowed},
      {"cashier", Deactivate, "cashier2", notAllowed},
      {"admin", Deactivate, "admin", EmployeeRefused::ownAccount},
      {"manager", Deactivate, "manager", EmployeeRefused::ownAccount},
      // Renaming an administrator, a cashier, oneself.
      {"admin", Edit, "admin2", allowed},
      {"manager", Edit, "admin2", adminOnly},
      {"cashier", Edit, "admin2", notAllowed},
      {"manager", Edit, "cashier", allowed},
      {"manager", Edit, "manager", allowed},
      {"cashier", Edit, "cashier", notAllowed},
  };
  // Each case takes a copy of the target, tries the change, compares the stored row with the copy
  // and then puts the copy back.
  for (const auto& c : cases) {
    const QString actor = QString::fromLatin1(c.actor);
    const QString target = QString::fromLatin1(c.target);
    const User before = account(target);
    const QString outcome = outcomeOf([&] {
      switch (c.action) {
        case Grant:
          // Grant flips the role: an administrator becomes a cashier and anyone else becomes an
          // administrator. The same action therefore covers both giving and taking "super_admin",
          // and name and code stay as they were.
          repository().update(actor, target, before.name, before.loginCode,
                             before.role == QStringLiteral("super_admin") ? QStringLiteral("cashier")
                                                                          : QStringLiteral("super_admin"));
          break;
        case Reset: repository().resetPassword(actor, target); break;
        case Deactivate: repository().setActive(actor, target, false); break;
        case Edit: repository().update(actor, target, QStringLiteral("Nouveau nom"), before.loginCode, before.role); break;
      }
    });
    SCOPED_TRACE(std::string(c.actor) + " on " + c.target + ", action " + std::to_string(c.action));
    EXPECT_EQ(outcome, c.expected);
    const User after = account(target);
    // The whole row is compared, so a refusal that came after part of the change had been written
    // would show up here.
    if (outcome != allowed) {
      EXPECT_EQ(after, before) << "a refused change writes nothing";
    } else {
      EXPECT_NE(after, before);
      // Read it as "a reset implies mustChangePassword"; for the other actions the condition holds
      // by itself.
      EXPECT_TRUE(c.action != Reset || after.mustChangePassword);
    }
    // Puts the target back so that the cases don't depend on each other. Without it, the first
    // case would leave "cashier" an administrator, and the third, which expects that account to be
    // refused, would be allowed.
    service().saveUser(UsersCompanion::insert({.id = before.id,
                                               .loginCode = before.loginCode,
                                               .name = before.name,
                                               .passwordHash = before.passwordHash,
                                               .role = before.role,
                                               .mustChangePassword = before.mustChangePassword,
                                               .isActive = before.isActive,
                                               .createdBy = before.createdBy,
                                               .createdAt = before.createdAt}));
  }
}

// A lesser account would reset a stronger one's password and sign in as it: an account is managed
// only by someone who holds every key of its role at that moment, whatever that till loaded.
TEST_P(EmployeeRepositoryTest, AnAccountIsManagedOnlyBySomeoneHoldingEveryKeyOfItsRole) {
  // A clerk holds "users" and nothing else: enough to manage accounts at all, but short of the
  // cashier's keys, so even a cashier outranks it.
  addRole(QStringLiteral("clerk"), {QStringLiteral("users")});
  addAccount(QStringLiteral("clerk"), QStringLiteral("clerk"));
  addAccount(QStringLiteral("chief"), QStringLiteral("boss"));
  // A second service over the same store plays the other till.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  const QString& outranked = EmployeeRefused::outranked;
  enum Action { Reset, Deactivate, Rename, Demote };
  const struct {
    const char* actor;
    Action action;
    const char* target;
    QString expected;
  } cases[] = {
      {"clerk", Reset, "manager", outranked},
      {"clerk", Reset, "cashier", outranked},
      {"clerk", Deactivate, "cashier", outranked},
      {"clerk", Demote, "manager", outranked},
      {"manager", Reset, "chief", outranked},
      {"manager", Deactivate, "chief", outranked},
      {"manager", Rename, "chief", outranked},
      {"manager", Demote, "chief", outranked},
      {"clerk", Reset, "clerk", "allowed"},
      {"manager", Reset, "cashier", "allowed"},
      {"admin", Reset, "chief", "allowed"},
      {"admin", Demote, "chief", "allowed"},
  };
  // Accounts are not put back between these cases, so their order counts. The eight refusals come
  // first and write nothing; the demotion of "chief", which takes away the rank the earlier cases
  // need, comes last.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.actor) + " on " + c.target + ", action " + std::to_string(c.action));
    const QString target = QString::fromLatin1(c.target);
    const User before = account(target);
    // Made at the other till, by an account that signed in there.
    const EmployeeRepository there(otherTill);
    const QString outcome = outcomeOf([&] {
      switch (c.action) {
        case Reset: there.resetPassword(c.actor, target); break;
        case Deactivate: there.setActive(c.actor, target, false); break;
        case Rename: there.update(c.actor, target, QStringLiteral("Nouveau nom"), before.loginCode, before.role); break;
        // The role given has only "users", which every actor here holds. A refusal can therefore
        // only come from the role the target has now, not from the one it would get.
        case Demote: there.update(c.actor, target, before.name, before.loginCode, QStringLiteral("clerk")); break;
      }
    });
    EXPECT_EQ(outcome, c.expected);
    if (outcome != "allowed") {
      EXPECT_EQ(account(target), before) << "a refused change writes nothing";
    }
  }
  // The manager's role loses "pos" on this till: at the other till, signed in with it, she may no
  // longer reset a cashier's password.
  const AppRole managers = rows::byId(database(), &AppDatabase::appRoles, QStringLiteral("manager")).value();
  const QStringList defaults = PermissionCatalogue::cashierDefaults();
  // Starts from the cashier's defaults, drops "pos" and adds "users" back. She may still manage
  // accounts, but lacks one key that a cashier holds.
  QSet<QString> fewer(defaults.begin(), defaults.end());
  fewer.remove(QStringLiteral("pos"));
  fewer.insert(QStringLiteral("users"));
  // Saved through the first till's service, while the reset below goes through the other one. The
  // refusal must then rest on the keys stored at that moment, not on what the second till read
  // earlier.
  app::RoleRepository(service()).save("admin", managers, managers.name, fewer);
  // Kept to show that the refused reset left the password hash alone.
  const QString hash = account("cashier2").passwordHash;
  EXPECT_EQ(outcomeOf([&] { EmployeeRepository(otherTill).resetPassword("manager", "cashier2"); }), outranked);
  EXPECT_EQ(account("cashier2").passwordHash, hash);
}

TEST_P(EmployeeRepositoryTest, AnAccountIsGivenOnlyAnExistingRoleWhoseKeysTheActorHolds) {
  // Changes only the role; name and login code are passed back as they are, so neither can be the
  // cause of a refusal.
  const auto give = [&](const char* actor, const char* target, const char* role) {
    const User before = account(target);
    return outcomeOf([&] { repository().update(actor, target, before.name, before.loginCode, role); });
  };
  // The login code comes from the role, so hiring for "boss" uses "new-boss" each time. The
  // administrator's hire further down succeeds only because the manager's refused one left that
  // code free.
  const auto hire = [&](const char* actor, const char* role) {
    return outcomeOf([&] {
      repository().add(actor, {.name = "Nadia", .loginCode = QString("new-") + role, .password = "secret1", .role = role},
                       at(2024, 5, 1));
    });
  };
  EXPECT_EQ(give("manager", "manager", "boss"), EmployeeRefused::keyNotHeld) << "more keys for herself";
  EXPECT_EQ(give("manager", "cashier", "boss"), EmployeeRefused::keyNotHeld);
  EXPECT_EQ(hire("manager", "boss"), EmployeeRefused::keyNotHeld);
  // No role row has this id. The answer differs from keyNotHeld, so the users tab can tell a
  // vanished role from one out of the actor's reach.
  EXPECT_EQ(give("manager", "cashier", "nowhere"), EmployeeRefused::roleGone);
  EXPECT_EQ(account("manager").role, "manager");
  EXPECT_EQ(account("cashier").role, "cashier");
  EXPECT_FALSE(service().getUserByLoginCode("new-boss"));
  // Keys she holds she may hand out; the administrator hands out any.
  EXPECT_EQ(give("manager", "cashier", "manager"), "allowed");
  EXPECT_EQ(hire("manager", "cashier"), "allowed");
  EXPECT_EQ(give("admin", "cashier2", "boss"), "allowed");
  EXPECT_EQ(hire("admin", "boss"), "allowed");
  // Holding every key does not help with a role that doesn't exist: the administrator gets the
  // same refusal as the manager.
  EXPECT_EQ(give("admin", "cashier2", "nowhere"), EmployeeRefused::roleGone);
}

// Either till may win, so the test accepts both outcomes and checks that each is consistent. What
// must not happen is an account left with a role whose row is gone.
TEST_P(EmployeeRepositoryTest, ARoleDeletedOnOneTillWhileAnotherGivesItIsNeverLeftHeld) {
  DatabaseService secondTill(store());
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  secondTill.getAllUsers();  // connects, so that both tills only write below
  for (int round = 0; round < 4; ++round) {
    // Each round has a role of its own, since a role that was given stays in the table and its id
    // could not be inserted again.
    const QString role = QStringLiteral("seasonal-%1").arg(round);
    addRole(role, {QStringLiteral("pos")});
    // Holds both threads until the second has arrived, so that the deletion and the update start
    // as close together as possible.
    std::latch start(2);
    // Each of these two is written by one thread only and read after both joins, so they need no
    // lock.
    std::optional<bool> deleted;
    QString given;
    std::thread deleting([&] {
      start.arrive_and_wait();
      deleted = app::RoleRepository(service()).deleteRole("admin", role);
    });
    std::thread giving([&] {
      start.arrive_and_wait();
      given = outcomeOf([&] { EmployeeRepository(secondTill).update("admin", "cashier", "cashier", "code-cashier", role); });
    });
    deleting.join();
    giving.join();
    SCOPED_TRACE(role.toStdString());
    ASSERT_TRUE(deleted.has_value());
    const bool roleKept = rows::byId(database(), &AppDatabase::appRoles, role).has_value();
    // If the deletion came first, the other till finds no role to give and the cashier keeps the
    // old one. If the update came first, the role is held, so deleteRole() returns false and the
    // row stays.
    if (*deleted) {
      EXPECT_EQ(given, EmployeeRefused::roleGone);
      EXPECT_FALSE(roleKept);
      EXPECT_EQ(account("cashier").role, "cashier");
    } else {
      EXPECT_EQ(given, "allowed");
      EXPECT_TRUE(roleKept);
      EXPECT_EQ(account("cashier").role, role);
    }
    // Gives the cashier the usual role back, so that the next round again starts with a seasonal
    // role that nobody holds.
    repository().update("admin", "cashier", "cashier", "code-cashier", "cashier");
  }
}

TEST_P(EmployeeRepositoryTest, TheLastActiveAdministratorStaysAnActiveAdministrator) {
  // With admin2 switched off, "admin" is the only active administrator left, although two accounts
  // still have the role.
  repository().setActive("admin", "admin2", false);
  EXPECT_EQ(outcomeOf([&] { repository().update("admin", "admin", "admin", "code-admin", "cashier"); }),
            EmployeeRefused::lastAdmin);
  EXPECT_EQ(account("admin").role, "super_admin");
  // An inactive administrator may lose the role, and once another is active again, so may the first.
  repository().update("admin", "admin2", "admin2", "code-admin2", "cashier");
  // This has to come before the next line: once the cashier is an active administrator, "admin" is
  // no longer the last one and may step down.
  repository().update("admin", "cashier", "cashier", "code-cashier", "super_admin");
  repository().update("admin", "admin", "admin", "code-admin", "cashier");
  EXPECT_EQ(account("admin").role, "cashier");
  // Switched off or of a role without "users", an account changes nothing any more.
  EXPECT_EQ(outcomeOf([&] { repository().resetPassword("admin", "cashier2"); }), EmployeeRefused::notAllowed);
  // The cashier was made an administrator above and may therefore switch the manager off. The
  // manager's role still has "users", so the next refusal comes from the account being inactive.
  repository().setActive("cashier", "manager", false);
  EXPECT_EQ(outcomeOf([&] { repository().resetPassword("manager", "cashier2"); }), EmployeeRefused::notAllowed);
  // An actor with no account at all gets the same refusal as one without the right.
  EXPECT_EQ(outcomeOf([&] { repository().resetPassword("nobody", "cashier2"); }), EmployeeRefused::notAllowed);
}

TEST_P(EmployeeRepositoryTest, LoginCodesAreNonEmptyAndOwnedByOneAccount) {
  // Every account here is added by the manager with the same name, password and role, so the
  // outcome depends on the code alone.
  const auto add = [&](const QString& code) {
    return outcomeOf([&] {
      repository().add("manager", {.name = "Nadia", .loginCode = code, .password = "secret1", .role = "cashier"},
                      at(2024, 5, 1));
    });
  };
  EXPECT_EQ(add("code-cashier"), EmployeeRefused::takenCode);
  EXPECT_EQ(add("CODE-CASHIER"), "allowed") << "letter case makes another code";
  EXPECT_EQ(add(""), EmployeeRefused::missingField);
  const std::optional<User> added = service().getUserByLoginCode("CODE-CASHIER");
  ASSERT_TRUE(added);
  // A new account starts active, but has to replace the password that somebody else chose for it.
  // createdBy records the actor who added it.
  EXPECT_TRUE(added->mustChangePassword);
  EXPECT_TRUE(added->isActive);
  EXPECT_EQ(added->createdBy, "manager");
  // The stored value is a hash that the given password verifies against, not the password itself.
  EXPECT_TRUE(PasswordHasher::verify("secret1", added->passwordHash));

  // Name and role stay the same, so only the login code is tested.
  const auto edit = [&](const QString& code) {
    return outcomeOf([&] { repository().update("manager", "cashier", "cashier", code, "cashier"); });
  };
  EXPECT_EQ(edit("code-cashier2"), EmployeeRefused::takenCode);
  EXPECT_EQ(edit(""), EmployeeRefused::missingField);
  // The check for a taken code has to leave out the account being edited; otherwise no edit that
  // keeps the code, such as a new name or role, could go through.
  EXPECT_EQ(edit("code-cashier"), "allowed") << "an account keeps its own code";
  EXPECT_EQ(edit("9999"), "allowed");
  EXPECT_EQ(account("cashier").loginCode, "9999");
}

// refusalOf() looks only at the fields it is given, so this is a plain test without a database.
// Five characters are refused and six pass. An empty password counts as a missing field rather
// than a short one.
TEST(EmployeeRepositoryRules, ANewAccountNeedsEveryFieldAndSixCharacters) {
  const struct {
    EmployeeRepository::NewAccount account;
    std::optional<QString> refusal;
  } cases[] = {
      {{"Nadia", "77", "12345", "cashier"}, EmployeeRefused::shortPassword},
      {{"Nadia", "77", "123456", "cashier"}, std::nullopt},
      {{"", "77", "123456", "cashier"}, EmployeeRefused::missingField},
      {{"Nadia", "77", "", "cashier"}, EmployeeRefused::missingField},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EmployeeRepository::refusalOf(c.account), c.refusal) << c.account.password.toStdString();
  }
}

TEST_P(EmployeeRepositoryTest, TwoTillsAddingTheSameCodeAtOnceMakeOneAccount) {
  DatabaseService secondTill(store());
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  secondTill.getAllUsers();  // connects, so that both tills only add below
  // One repository for each till, each on its own database service, so the two additions meet only
  // in the database.
  const EmployeeRepository tills[] = {repository(), EmployeeRepository(secondTill)};
  for (int round = 0; round < 4; ++round) {
    const QString code = QStringLiteral("race-%1").arg(round);
    std::latch start(2);
    // Both threads may count at the same time, hence the atomics.
    std::atomic<int> added{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (const EmployeeRepository& till : tills) {
      // The repository is copied into the thread, the rest is captured by reference. That holds
      // because every thread is joined before the latch and the counters of this round go out of
      // scope.
      threads.emplace_back([&, till] {
        start.arrive_and_wait();
        // An exception leaving a thread's function would end the whole test program, so the
        // refusal is caught and counted inside it.
        try {
          till.add("manager", {.name = "Nadia", .loginCode = code, .password = "secret1", .role = "cashier"},
                   at(2024, 5, 1));
          ++added;
        } catch (const EmployeeRefused& refusal) {
          // Only a refusal for the taken code counts. Any other reason leaves the counter at 0 and
          // fails the check below.
          if (refusal.message() == EmployeeRefused::takenCode) ++refused;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    SCOPED_TRACE(code.toStdString());
    EXPECT_EQ(added, 1);
    EXPECT_EQ(refused, 1);
    // Asks the table itself, since the counters only tell what each till was told.
    EXPECT_EQ(sql::select(database(), database().users(), "WHERE login_code = ?", {code}).size(), 1u);
  }
}

TEST_P(EmployeeRepositoryTest, TheUniqueIndexRefusesACodeThatSlipsPastTheLookUp) {
  // Another program (or an older till) writing straight to the table.
  try {
    // Goes past EmployeeRepository and its look-up for a taken code, so only the index on the
    // table can refuse the row. The id is new, which leaves the login code as the one clash.
    sql::insert(database(), database().users(),
                UsersCompanion::insert({.id = "intruder",
                                        .loginCode = "code-cashier",
                                        .name = "x",
                                        .passwordHash = "h",
                                        .role = "cashier",
                                        .mustChangePassword = false,
                                        .isActive = true,
                                        .createdBy = std::nullopt,
                                        .createdAt = at(2024, 1, 1)}));
    ADD_FAILURE() << "a second account took the code";
  } catch (const SqlError& error) {
    // Each engine reports the broken unique index with its own code, so either of the two is
    // accepted, and any other error fails the test with its code printed.
    EXPECT_TRUE(error.engineCode() == "2067" || error.engineCode() == "23505") << error.engineCode().toStdString();
  }
}

// Covers the TEST_P cases of the fixture; the EmployeeRepositoryRules test takes no engine and
// runs once.
ZIVORA_ON_BOTH_ENGINES(EmployeeRepositoryTest);

}  // namespace
}  // namespace zivora
