/*
 * Keeps the list of accounts and carries out changes to them, with storage work in the background.
 * Each change takes the same road through change: the repository writes in the signed-in user's
 * name, then the list is read again, so what is shown comes from the database and not from a local
 * edit. The list and the adding flag are the shared state, and the changed signal tells the views
 * to read them again.
 */
#include "modules/settings/controllers/employees_controller.h"

#include "core/database/database_service.h"
#include "core/utils/background_failure.h"
#include "core/utils/run_in_background.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/settings/repositories/employee_repository.h"
#include "widgets/snackbars.h"

namespace zivora::app {

EmployeesController::EmployeesController(DatabaseService& database, AuthController& auth, Clock clock,
                                         QObject* parent)
    : QObject(parent), database_(database), auth_(auth), clock_(std::move(clock)) {}

void EmployeesController::onStart() {
  // Nothing is read at start: the accounts are read at sign-in and whenever the users tab opens. A
  // database opened anew under a signed-in user gives its own.
  connect(&database_, &DatabaseService::isReadyChanged, this, [this](bool ready) {
    // The signal also reports a database that is no longer ready, and one may open before sign-in;
    // neither case loads anything.
    if (ready && auth_.isLoggedIn()) loadEmployees();
  });
}

void EmployeesController::loadEmployees() {
  runInBackground(
      this,
      [&database = database_] {
        // The background part captures the database alone, never the controller, whose fields
        // belong to the UI thread.
        database.ensureDbReady();
        return database.getAllUsers();
      },
      [this](std::vector<User> users) {
        employees_ = std::move(users);
        emit changed();
      },
      [](const BackgroundFailure& failure) {
        showError(errorTitle, failure.screenText(QStringLiteral("[SETTINGS] Reading the accounts failed")));
      });
}

// The call may return nothing or a value: the parameter pack passes on to done whatever came back.
// finished is copied into both outcomes, since either one may need it.
template <typename Call, typename Done>
void EmployeesController::change(Call call, Done done, std::function<void(bool written)> finished) {
  runInBackground(
      this, std::move(call),
      [this, done = std::move(done), finished](auto&&... result) {
        // finished runs before the new list is requested, and done does not wait for that list to
        // arrive.
        if (finished) finished(true);
        loadEmployees();
        done(result...);
      },
      [finished](const BackgroundFailure& failure) {
        // A refusal in its own words; any other failure as what happened.
        showError(errorTitle, failure.screenText(QStringLiteral("[SETTINGS] Changing an account failed")));
        if (finished) finished(false);
      });
}

std::optional<QString> EmployeesController::addEmployee(const QString& name, const QString& loginCode,
                                                        const QString& password, const QString& role) {
  const EmployeeRepository::NewAccount account{name.trimmed(), loginCode.trimmed(), password.trimmed(), role};
  if (const std::optional<QString> refusal = EmployeeRepository::refusalOf(account)) {
    showError(errorTitle, *refusal);
    return refusal;
  }
  // Raised only after the refusal check, and lowered in the finished callback, which runs on
  // success and on failure alike.
  adding_ = true;
  emit changed();
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  // The acting user and the time are fixed here, before the work leaves the UI thread.
  change([&database = database_, actor = auth_.currentUserId(), account,
          now] { return EmployeeRepository(database).add(actor, account, now); },
         [](const QString&) { showSuccess(addedTitle, addedText); },
         [this](bool) {
           adding_ = false;
           emit changed();
         });
  return std::nullopt;
}

void EmployeesController::updateEmployee(const QString& userId, const QString& name, const QString& loginCode,
                                         const QString& role, std::function<void(bool saved)> done) {
  change([&database = database_, actor = auth_.currentUserId(), userId, name = name.trimmed(),
          code = loginCode.trimmed(), role] { EmployeeRepository(database).update(actor, userId, name, code, role); },
         [] { showSuccess(updatedTitle, updatedText); }, std::move(done));
}

void EmployeesController::toggleEmployeeStatus(const User& account) {
  // The new state is the opposite of the one in the account passed in, not of the stored one:
  // calling twice with the same active copy asks for inactive twice.
  change([&database = database_, actor = auth_.currentUserId(), id = account.id,
          active = !account.isActive] { EmployeeRepository(database).setActive(actor, id, active); },
         [] {});
}

void EmployeesController::resetEmployeePassword(const User& account,
                                                std::function<void(const QString& password)> done) {
  change([&database = database_, actor = auth_.currentUserId(),
          id = account.id] { return EmployeeRepository(database).resetPassword(actor, id); },
         [done = std::move(done)](const std::optional<QString>& password) {
           // After a failure this is not reached, so the caller's callback stays silent and only
           // the banner appears.
           if (password && done) done(*password);
         });
}

}  // namespace zivora::app
