/*
 * Gives accounts that share a login code distinct ones, leaving the first of each group alone. One
 * sorted query collects the changes, and the updates run only after it has ended. The changes are
 * then added to the list kept in the settings.
 */
#include "core/database/migration_login_codes.h"

#include <QDebug>

#include "core/database/app_database.h"
#include "core/database/login_code_changes.h"

namespace zivora {

void MigrationLoginCodes::separate(const AppDatabase& database) {
  SqlExecutor& executor = database.executor();
  std::vector<LoginCodeChange> changes;
  QString previousCode;
  bool first = true;
  // The accounts of each code, oldest first; ties of the same moment go by id.
  executor.run(QStringLiteral(R"(SELECT "id", "login_code", "name" FROM "users" )"
                              R"(ORDER BY "login_code", "created_at", "id")"),
               {}, [&](const ResultRow& row) {
                 const QString code = row.text(1);
                 // Sorting puts equal codes next to each other, so comparing with the previous row
                 // is enough: codes 12, 12, 15 with ids a, b, c change only b, to "12-b". `first`
                 // lets the first row keep even an empty code, which would equal the initial
                 // previousCode.
                 const bool keeps = first || code != previousCode;
                 first = false;
                 previousCode = code;
                 if (keeps) return;
                 const QString id = row.text(0);
                 changes.push_back({id, row.text(2), code, code + QLatin1Char('-') + id});
               });
  if (changes.empty()) return;

  for (const LoginCodeChange& change : changes) {
    executor.execute(QStringLiteral(R"(UPDATE "users" SET "login_code" = ? WHERE "id" = ?)"),
                     {change.newCode, change.userId});
  }
  std::vector<LoginCodeChange> waiting =
      LoginCodeChanges::fromText(database.getSetting(LoginCodeChanges::settingKey).value_or(QString()));
  waiting.insert(waiting.end(), changes.begin(), changes.end());
  database.saveSetting(LoginCodeChanges::settingKey, LoginCodeChanges::toText(waiting));
  qInfo().noquote() << QStringLiteral("[DB] %1 account(s) shared a login code and got one of their own; "
                                      "shown at the next sign-in of an account manager")
                           .arg(changes.size());
}

}  // namespace zivora
