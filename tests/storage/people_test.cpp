// Customers, suppliers, user accounts, staff and expenses kept by the service: lists by name,
// look-ups, upserts and deletes, the first administrator (made once, also by two tills at once), and an employee's
// payments.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "core/database/first_admin_refused.h"
#include "core/database/sql_error.h"
#include "core/database/table_statements.h"
#include "core/security/password_hasher.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

// Exercises the people side of the service on both engines: customers, suppliers, accounts, staff
// and expenses are written through its save calls, then read back through its lists and look-ups.
// The fixture's builders fill the required columns with fixed values, so that a test states only
// what it is about. Results are mostly compared as lists of ids, which checks the selection and
// the order at once. Partial rows, built by hand, show which columns an upsert leaves alone.
class PeopleTest : public test::OpenedServiceTest {
 protected:
  // The default creation date is the same for every customer; a test that depends on age passes
  // its own.
  static CustomersCompanion customer(const QString& id, const QString& name, const QString& phone,
                                     const QDateTime& createdAt = at(2024, 1, 1)) {
    return CustomersCompanion::insert(
        {.id = id, .name = name, .phone = phone, .points = 0, .totalSpent = 0.0, .createdAt = createdAt});
  }
  static SuppliersCompanion supplier(const QString& id, const QString& name, const QString& phone,
                                     const QDateTime& createdAt = at(2024, 1, 1)) {
    return SuppliersCompanion::insert({.id = id, .name = name, .phone = phone, .createdAt = createdAt});
  }
  // The login code is the id, so a test can find the account by either. The password hash is a
  // placeholder text; the tests that verify a password create their account with createAdmin
  // instead.
  static UsersCompanion user(const QString& id, const QString& name, const QString& role, bool active,
                             const QDateTime& createdAt = at(2024, 1, 1)) {
    return UsersCompanion::insert({.id = id,
                                   .loginCode = id,
                                   .name = name,
                                   .passwordHash = "hash",
                                   .role = role,
                                   .mustChangePassword = true,
                                   .isActive = active,
                                   .createdAt = createdAt});
  }
  // The amount is always 1000 and the creation date repeats the expense date. Passing std::nullopt
  // as the employee leaves only the label to say whom a payment concerns.
  void addExpense(const QString& id, const QString& label, const QString& type, const QDateTime& date,
                  std::optional<QString> staffId) {
    service().saveExpense(ExpensesCompanion::insert({.id = id,
                                                     .label = label,
                                                     .type = type,
                                                     .amount = 1000.0,
                                                     .expenseDate = date,
                                                     .createdAt = date,
                                                     .staffId = std::move(staffId)}));
  }
};

TEST_P(PeopleTest, EveryOperationNeedsAnOpenDatabase) {
  // Built on the same store as the fixture's service, but initDb() is not called on it.
  DatabaseService closed(store());
  const QDateTime now = QDateTime::currentDateTime();
  // Each call is wrapped in a lambda, so that one which throws does not keep the following ones
  // from being tried. Empty companions are enough where the row's content plays no part.
  test::expectEachNeedsTheDatabase({
      [&] { closed.getAllCustomers(); },
      [&] { closed.getCustomer("c"); },
      [&] { closed.getCustomerByPhone("0550"); },
      [&] { closed.saveCustomer(customer("c", "Amine", "0550")); },
      [&] { closed.deleteCustomer("c"); },
      [&] { closed.getAllSuppliers(); },
      [&] { closed.getSupplierByPhone("0550"); },
      [&] { closed.saveSupplier(supplier("s", "Grossiste", "0550")); },
      [&] { closed.deleteSupplier("s"); },
      [&] { closed.getAllUsers(); },
      [&] { closed.getActiveCashiers(); },
      [&] { closed.getUserByLoginCode("admin"); },
      [&] { closed.updateUser("u", UsersCompanion()); },
      [&] { closed.saveUser(user("u", "Samia", "cashier", true)); },
      [&] { closed.createAdmin("admin", "Patron", "secret"); },
      [&] { closed.hasAdmin(); },
      [&] { closed.getAllStaff(); },
      [&] { closed.saveStaff(StaffCompanion()); },
      [&] { closed.deleteStaff("s"); },
      [&] { closed.getExpensesInPeriod(now, now); },
      [&] { closed.getStaffPayments("s", "Ali", now, now); },
      [&] { closed.saveExpense(ExpensesCompanion()); },
      [&] { closed.deleteExpense("e"); },
  });
}

TEST_P(PeopleTest, CustomersAndSuppliersAreListedByNameFoundByExactPhoneAndUpserted) {
  // Yacine is stored first but comes last by name, so a list in order of insertion would fail
  // below.
  service().saveCustomer(customer("yacine", "Yacine", "0550 11"));
  // Amine is stored before Brahim and sorts before him, yet is dated a month later: for their
  // shared phone, only the order by creation date gives Brahim.
  service().saveCustomer(customer("amine", "Amine", "0660", at(2024, 2, 1)));
  service().saveCustomer(customer("brahim", "Brahim", "0660", at(2024, 1, 1)));
  service().saveSupplier(supplier("moulin", "Moulin", "021"));
  service().saveSupplier(supplier("fromagerie", "Fromagerie", "023"));

  EXPECT_EQ(test::idsOf(service().getAllCustomers()), (QStringList{"amine", "brahim", "yacine"}));
  EXPECT_EQ(test::idOf(service().getCustomer("amine")), "amine");
  EXPECT_EQ(test::idOf(service().getCustomer("nobody")), "none");
  EXPECT_EQ(test::idOf(service().getCustomerByPhone("0550 11")), "yacine");
  // The space is part of the stored number: no form of the phone is normalised before the
  // comparison.
  EXPECT_EQ(test::idOf(service().getCustomerByPhone("055011")), "none");
  // Two customers share 0660: the older answers.
  EXPECT_EQ(test::idOf(service().getCustomerByPhone("0660")), "brahim");
  EXPECT_EQ(test::idsOf(service().getAllSuppliers()), (QStringList{"fromagerie", "moulin"}));
  EXPECT_EQ(test::idOf(service().getSupplierByPhone("023")), "fromagerie");
  // "02" begins both suppliers' numbers, so a look-up by prefix would find one here.
  EXPECT_EQ(test::idOf(service().getSupplierByPhone("02")), "none");

  // An upsert of a row that exists writes only the columns the partial row sets.
  CustomersCompanion renamed = customer("yacine", "Yacine B.", "0770");
  renamed.email = QStringLiteral("y@example.dz");
  service().saveCustomer(renamed);
  EXPECT_EQ(service().getCustomer("yacine")->phone, "0770");
  EXPECT_EQ(service().getCustomer("yacine")->email, "y@example.dz");
  // Only the id and the phone are set. The row exists, so the name must stay "Moulin"; it is read
  // at index 1 because Fromagerie sorts first.
  SuppliersCompanion phoneOnly;
  phoneOnly.id = QStringLiteral("moulin");
  phoneOnly.phone = QStringLiteral("029");
  service().saveSupplier(phoneOnly);
  EXPECT_EQ(test::idOf(service().getSupplierByPhone("029")), "moulin");
  EXPECT_EQ(service().getAllSuppliers().at(1).name, "Moulin");
  // The same partial row under an id that no supplier has becomes an insert, and the missing name
  // can no longer come from a stored row.
  phoneOnly.id = QStringLiteral("nouveau");
  EXPECT_THROW(service().saveSupplier(phoneOnly), InvalidDataError) << "a new row needs every required column";

  service().deleteCustomer("brahim");
  service().deleteSupplier("moulin");
  EXPECT_EQ(test::idsOf(service().getAllCustomers()), (QStringList{"amine", "yacine"}));
  EXPECT_EQ(test::idsOf(service().getAllSuppliers()), QStringList{"fromagerie"});
}

// One set of accounts and whether hasAdmin() must find an administrator among them.
struct AdminCase {
  const char* name;
  std::vector<UsersCompanion> users;
  bool hasAdmin;
};

TEST_P(PeopleTest, AnAdministratorIsAnyUserOfRoleSuperAdminActiveOrNot) {
  const AdminCase cases[] = {
      {"no user", {}, false},
      {"only cashiers", {user("c1", "Samia", "cashier", true), user("c2", "Nadia", "manager", true)}, false},
      {"an inactive administrator", {user("a1", "Patron", "super_admin", false)}, true},
  };
  for (const AdminCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database: without emptying the table, accounts of an earlier case would
    // count in the next.
    sql::deleteWhere(database(), database().users());
    for (const UsersCompanion& row : c.users) service().saveUser(row);
    EXPECT_EQ(service().hasAdmin(), c.hasAdmin);
  }
}

TEST_P(PeopleTest, TheFirstAdministratorSignsInWithTheTypedPasswordThroughItsHash) {
  // Taken in whole seconds, like the value compared with it below, so a creation moment stored
  // without its milliseconds is not mistaken for an earlier one.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  // The spaces around the password are deliberate: they belong to it, so the typed text verifies
  // below and the trimmed one does not.
  service().createAdmin("admin", "Patron", " s3cret ");
  const std::optional<User> admin = service().getUserByLoginCode("admin");
  ASSERT_TRUE(admin);
  EXPECT_EQ(QUuid(admin->id).version(), QUuid::Random);
  EXPECT_EQ(admin->name, "Patron");
  EXPECT_EQ(admin->role, "super_admin");
  EXPECT_TRUE(admin->isActive);
  EXPECT_FALSE(admin->mustChangePassword);
  // No account existed before this one, so none is recorded as its creator.
  EXPECT_EQ(admin->createdBy, std::nullopt);
  EXPECT_GE(admin->createdAt.toSecsSinceEpoch(), before);
  EXPECT_FALSE(admin->passwordHash.contains("s3cret"));
  EXPECT_TRUE(PasswordHasher::verify(" s3cret ", admin->passwordHash));
  EXPECT_FALSE(PasswordHasher::verify("s3cret", admin->passwordHash));
  EXPECT_TRUE(service().hasAdmin());

  // Login codes are matched exactly: neither another case nor a leading space finds the account.
  EXPECT_EQ(test::idOf(service().getUserByLoginCode("ADMIN")), "none");
  EXPECT_EQ(test::idOf(service().getUserByLoginCode(" admin")), "none");
}

TEST_P(PeopleTest, TheFirstAdministratorIsMadeOnceWhateverTheTillsDo) {
  // A cashier's account made by other means holds a code; a later page uses a fresh one.
  service().saveUser(user("0100", "Samia", "cashier", true));
  // Turns the outcome into a value that can be compared: the reason when the creation is refused,
  // none when it succeeds. Exceptions of another type pass through.
  const auto refusal = [](const std::function<void()>& create) -> std::optional<FirstAdminRefused::Reason> {
    try {
      create();
      return std::nullopt;
    } catch (const FirstAdminRefused& refused) {
      return refused.reason();
    }
  };
  // With no administrator yet, the cashier's hold on the code is the only ground for refusal, and
  // the refused attempt must leave no administrator behind.
  EXPECT_EQ(refusal([&] { service().createAdmin("0100", "Patron", "secret"); }), FirstAdminRefused::Reason::CodeTaken);
  EXPECT_FALSE(service().hasAdmin());

  // Two tills show the first-administrator page and press "Créer le compte" at once.
  DatabaseService secondTill(store());
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  secondTill.getAllUsers();  // connects, so that both tills only write below
  // Each thread counts down and waits for the other, so that neither creation starts before both
  // threads are running.
  std::latch start(2);
  // Each thread writes its own element, and the test reads them only after both joins, so no lock
  // is needed.
  std::optional<FirstAdminRefused::Reason> refused[2];
  // The two codes differ, so the unique login code cannot be what stops the second creation; the
  // rule of a single administrator has to.
  std::thread tills[] = {std::thread([&] {
                           start.arrive_and_wait();
                           refused[0] = refusal([&] { service().createAdmin("1001", "Patron", "secret"); });
                         }),
                         std::thread([&] {
                           start.arrive_and_wait();
                           refused[1] = refusal([&] { secondTill.createAdmin("2002", "Gérante", "secret"); });
                         })};
  for (std::thread& till : tills) till.join();
  // Exactly one of the two was refused: both refused or both accepted would make these equal.
  EXPECT_NE(refused[0].has_value(), refused[1].has_value());
  // Takes the reason from whichever till was refused. If neither was, the fallback CodeTaken makes
  // this comparison fail too.
  EXPECT_EQ(refused[0].value_or(refused[1].value_or(FirstAdminRefused::Reason::CodeTaken)),
            FirstAdminRefused::Reason::AdministratorExists);
  // A page left open afterwards, an inactive administrator being an administrator all the same.
  database().executor().execute(QStringLiteral("UPDATE users SET is_active = ? WHERE role = ?"),
                                {false, QStringLiteral("super_admin")});
  EXPECT_EQ(refusal([&] { service().createAdmin("3003", "Associé", "secret"); }),
            FirstAdminRefused::Reason::AdministratorExists);
  EXPECT_EQ(sql::select(database(), database().users(), "WHERE role = ?", {"super_admin"}).size(), 1u);
  // The cashier 0100 and the one administrator: the refused attempts left no row.
  EXPECT_EQ(service().getAllUsers().size(), 2u);
}

TEST_P(PeopleTest, UsersAreListedByNameAndCashiersAreTheActiveNonAdministrators) {
  // Stored out of name order. Among the three who are not administrators only Karim is inactive,
  // and of the two administrators one is active, so the role and the active flag are each tested
  // alone.
  service().saveUser(user("zohra", "Zohra", "cashier", true));
  service().saveUser(user("patron", "Patron", "super_admin", true));
  service().saveUser(user("ancien", "Ancien", "super_admin", false));
  service().saveUser(user("karim", "Karim", "cashier", false));
  service().saveUser(user("nadia", "Nadia", "manager", true));

  EXPECT_EQ(test::idsOf(service().getAllUsers()), (QStringList{"ancien", "karim", "nadia", "patron", "zohra"}));
  EXPECT_EQ(test::idsOf(service().getActiveCashiers()), (QStringList{"nadia", "zohra"}));

  // Only two columns are set, so the name must survive the update.
  UsersCompanion changes;
  changes.isActive = false;
  changes.passwordHash = QStringLiteral("new hash");
  service().updateUser("zohra", changes);
  // An id that no account has is neither an error nor an insert: the count below stays at five.
  service().updateUser("nobody", changes);
  const User zohra = service().getUserByLoginCode("zohra").value();
  EXPECT_FALSE(zohra.isActive);
  EXPECT_EQ(zohra.passwordHash, "new hash");
  EXPECT_EQ(zohra.name, "Zohra");
  EXPECT_EQ(service().getAllUsers().size(), 5u);

  // A login code belongs to one account.
  UsersCompanion twin = user("twin", "Twin", "cashier", true, at(2023, 1, 1));
  // The id is new, so this is an insert and not an upsert of Karim's row; the database itself
  // refuses the repeated code, hence SqlError and not InvalidDataError.
  twin.loginCode = QStringLiteral("karim");
  EXPECT_THROW(service().saveUser(twin), SqlError);
  EXPECT_EQ(test::idOf(service().getUserByLoginCode("karim")), "karim");
}

TEST_P(PeopleTest, StaffAreListedByNameAndDeletingOneLeavesTheirExpenses) {
  // The ids and the names sort in opposite orders, so a list ordered by id would give s1 first and
  // fail.
  for (const auto& [id, name] : {std::pair{"s1", "Yasmine"}, std::pair{"s2", "Ali"}}) {
    service().saveStaff(StaffCompanion::insert({.id = id,
                                                .name = name,
                                                .baseSalary = 30000.0,
                                                .isActive = true,
                                                .hireDate = at(2023, 1, 1),
                                                .createdAt = at(2023, 1, 1)}));
  }
  // Tied to Ali by id as well as by label, so the deletion below would take it along if it
  // cascaded to expenses.
  addExpense("pay", "Salaire - Ali", "salary", at(2024, 3, 1), "s2");
  EXPECT_EQ(test::idsOf(service().getAllStaff()), (QStringList{"s2", "s1"}));

  StaffCompanion raise;
  raise.id = QStringLiteral("s2");
  raise.name = QStringLiteral("Ali");
  raise.baseSalary = 35000.0;
  raise.isActive = true;
  raise.hireDate = at(2023, 1, 1);
  raise.createdAt = at(2023, 1, 1);
  service().saveStaff(raise);
  // Ali sorts first, so the front row is the one whose salary went from 30000 to 35000.
  EXPECT_EQ(service().getAllStaff().front().baseSalary, 35000);

  service().deleteStaff("s2");
  EXPECT_EQ(test::idsOf(service().getAllStaff()), QStringList{"s1"});
  // The payment is dated at the very start of the period, which is included.
  EXPECT_EQ(test::idsOf(service().getExpensesInPeriod(at(2024, 3, 1), at(2024, 4, 1))), QStringList{"pay"});
}

TEST_P(PeopleTest, ExpensesOfAPeriodIncludeItsStartAndExcludeItsEnd) {
  const QDateTime from = at(2024, 3, 1, 0, 0, 0);
  const QDateTime to = at(2024, 4, 1, 0, 0, 0);
  // One second before the start, against "at-from" exactly on it: together they pin the lower
  // bound, as "at-to" pins the upper one.
  addExpense("before", "Loyer", "rent", from.addSecs(-1), std::nullopt);
  addExpense("at-from", "Loyer", "rent", from, std::nullopt);
  addExpense("salary", "Salaire - Ali", "salary", at(2024, 3, 15), "s1");
  addExpense("at-to", "Loyer", "rent", to, std::nullopt);
  // The latest comes first: 15 March, then 1 March.
  EXPECT_EQ(test::idsOf(service().getExpensesInPeriod(from, to)), (QStringList{"salary", "at-from"}));

  // The employee is left unset on purpose: the correction must change the amount from 1000 to 1200
  // and still keep "s1", as checked below.
  ExpensesCompanion corrected;
  corrected.id = QStringLiteral("salary");
  corrected.label = QStringLiteral("Salaire - Ali (mars)");
  corrected.type = QStringLiteral("salary");
  corrected.amount = 1200.0;
  corrected.expenseDate = at(2024, 3, 15);
  corrected.createdAt = at(2024, 3, 15);
  service().saveExpense(corrected);
  EXPECT_EQ(service().getExpensesInPeriod(from, to).front().amount, 1200);
  EXPECT_EQ(service().getExpensesInPeriod(from, to).front().staffId, "s1");
  service().deleteExpense("salary");
  EXPECT_EQ(test::idsOf(service().getExpensesInPeriod(from, to)), QStringList{"at-from"});
}

TEST_P(PeopleTest, AnEmployeesPaymentsNameThemByIdOrEndTheirLabelWithTheirName) {
  const QDateTime from = at(2024, 3, 1, 0, 0, 0);
  const QDateTime to = at(2024, 4, 1, 0, 0, 0);
  // The label has no name in it, so only the id can tie this payment to Ali.
  addExpense("by-id", "Salaire", "salary", at(2024, 3, 20), "ali");
  addExpense("at-from", "Avance", "advance", from, "ali");
  addExpense("at-to", "Salaire", "salary", to, "ali");
  addExpense("by-label", "Avance - Ali", "advance", at(2024, 3, 10), std::nullopt);
  addExpense("by-label-any-case", "Salaire - ALI", "salary", at(2024, 3, 5), std::nullopt);
  // "Alia" contains "Ali" but does not end with it, so a search anywhere in the label would
  // wrongly take this one.
  addExpense("longer-name", "Salaire - Alia", "salary", at(2024, 3, 6), std::nullopt);
  // The label ends with Ali's name, but the id names Karim: a label counts only when no id is set.
  addExpense("other-employee", "Avance - Ali", "advance", at(2024, 3, 7), "karim");
  // Both the id and the label point to Ali, yet a meal is not a payment: only salaries and
  // advances are returned.
  addExpense("other-type", "Repas - Ali", "meal", at(2024, 3, 8), "ali");
  // Read as a LIKE pattern, "A_i" would also match "Ali" and bring in the payments labelled with
  // that name.
  addExpense("wildcard-name", "Salaire - A_i", "salary", at(2024, 3, 9), std::nullopt);

  // The latest comes first: 20, 10, 5, then 1 March. The payment dated 1 April falls on the
  // excluded end.
  EXPECT_EQ(test::idsOf(service().getStaffPayments("ali", "Ali", from, to)),
            (QStringList{"by-id", "by-label", "by-label-any-case", "at-from"}));
  // An underscore in the name stands for itself.
  EXPECT_EQ(test::idsOf(service().getStaffPayments("a-i", "A_i", from, to)), QStringList{"wildcard-name"});
  // As a wildcard, "%" would match every label without an id; taken literally, it ends none of
  // them.
  EXPECT_EQ(test::idsOf(service().getStaffPayments("x", "%", from, to)), QStringList());
}

TEST_P(PeopleTest, AnOlderPaymentBelongsToTheEmployeeItsLabelNamesButForCase) {
  const QDateTime from = at(2024, 3, 1, 0, 0, 0);
  const QDateTime to = at(2024, 4, 1, 0, 0, 0);
  addExpense("accented", "Salaire - Hélène", "salary", at(2024, 3, 5), std::nullopt);
  // SQLite's own case folding covers only ASCII letters, so the capitals É and È are where a
  // comparison left to it would miss this payment.
  addExpense("accented-capitals", "Accompte - HÉLÈNE", "advance", at(2024, 3, 6), std::nullopt);
  // Accents are not folded, only case: Helene and Hélène are two different employees.
  addExpense("plain", "Salaire - Helene", "salary", at(2024, 3, 7), std::nullopt);
  // Each name is asked for in two spellings that differ only in case, and both must give the same
  // payments, the latest first.
  const struct {
    const char* name;
    QStringList payments;
  } cases[] = {
      {"Hélène", {"accented-capitals", "accented"}},
      {"hélène", {"accented-capitals", "accented"}},
      {"Helene", {"plain"}},
      {"HELENE", {"plain"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No expense carries the id "someone", or any id at all, so each match comes from the label
    // alone. The names are UTF-8 bytes and are decoded as such to keep their accents.
    EXPECT_EQ(test::idsOf(service().getStaffPayments("someone", QString::fromUtf8(c.name), from, to)), c.payments);
  }
}

// Supplies the engine parameter that the TEST_P cases above need in order to run.
ZIVORA_ON_BOTH_ENGINES(PeopleTest);

}  // namespace
}  // namespace zivora
