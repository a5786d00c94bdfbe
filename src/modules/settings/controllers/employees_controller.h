// The accounts that sign in at the tills, as the users tab lists and changes them.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/users_table.h"

namespace zivora {

class DatabaseService;

namespace app {

class AuthController;

// One instance for the program. The list is read when a database opens, after each sign-in and
// after each change; state changes on the UI thread and is announced by `changed`, storage runs
// off it. Every change is made in the name of the signed-in account and checked by
// EmployeeRepository; a refusal or a failure (the database out of reach, for one) is shown as an
// error banner.
class EmployeesController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  static inline const QString errorTitle = QStringLiteral("Erreur");
  static inline const QString addedTitle = QStringLiteral("Succes");
  static inline const QString addedText = QStringLiteral("Employe cree avec succes");
  static inline const QString updatedTitle = QStringLiteral("Succès");
  static inline const QString updatedText = QStringLiteral("Employé mis à jour");

  EmployeesController(DatabaseService& database, AuthController& auth, Clock clock = {}, QObject* parent = nullptr);

  // Loads at every change of the database's open state.
  void onStart();

  // Every account, by name.
  const std::vector<User>& employees() const { return employees_; }
  bool isAdding() const { return adding_; }

  // A failure keeps the list as it was and is shown.
  void loadEmployees();
  // The texts are trimmed. A missing field or a short password is refused at once, shown, and
  // answered here (the form then keeps what was typed); otherwise the add starts and none is
  // answered.
  std::optional<QString> addEmployee(const QString& name, const QString& loginCode, const QString& password,
                                     const QString& role);
  // `done` gets whether the account was written.
  void updateEmployee(const QString& userId, const QString& name, const QString& loginCode, const QString& role,
                      std::function<void(bool saved)> done = {});
  void toggleEmployeeStatus(const User& account);
  // `done` gets the temporary password, only when it was stored.
  void resetEmployeePassword(const User& account, std::function<void(const QString& password)> done);

 signals:
  void changed();

 private:
  // Runs the change off the UI thread; written, the list is read again and `done` gets the result.
  // A refusal is shown. `finished` then gets whether it was written.
  template <typename Call, typename Done>
  void change(Call call, Done done, std::function<void(bool written)> finished = {});

  DatabaseService& database_;
  AuthController& auth_;
  Clock clock_;
  std::vector<User> employees_;
  bool adding_ = false;
};

}  // namespace app
}  // namespace zivora
