/*
 * Keeps the changes as one text setting. An absent setting is parsed as empty text, and
 * acknowledge turns the seen list back into text so that the deletion applies only to a record
 * still holding exactly that.
 */
#include "modules/auth/repositories/login_code_changes_repository.h"

#include "core/database/database_service.h"

namespace zivora::app {

LoginCodeChangesRepository::LoginCodeChangesRepository(DatabaseService& database) : database_(database) {}

std::vector<LoginCodeChange> LoginCodeChangesRepository::pending() const {
  return LoginCodeChanges::fromText(database_.getSetting(LoginCodeChanges::settingKey).value_or(QString()));
}

void LoginCodeChangesRepository::acknowledge(const std::vector<LoginCodeChange>& seen) const {
  database_.deleteSettingHolding(LoginCodeChanges::settingKey, LoginCodeChanges::toText(seen));
}

}  // namespace zivora::app
