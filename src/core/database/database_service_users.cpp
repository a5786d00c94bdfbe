// User accounts of DatabaseService: lists, the look-up by login code, writes and the first
// administrator.
#include <QUuid>

#include "core/database/atomic_writes.h"
#include "core/database/database_service.h"
#include "core/database/first_admin_refused.h"
#include "core/database/row_operations.h"
#include "core/security/password_hasher.h"

namespace zivora {

namespace {

const QString kAdminRole = QStringLiteral("super_admin");

}  // namespace

std::vector<User> DatabaseService::getAllUsers() const { return rows::byName(*db(), &AppDatabase::users); }

std::vector<User> DatabaseService::getActiveCashiers() const {
  const auto database = db();
  return sql::select(*database, database->users(), QStringLiteral("WHERE is_active = ? AND role <> ? ORDER BY name"),
                     {true, kAdminRole});
}

std::optional<User> DatabaseService::getUserByLoginCode(const QString& loginCode) const {
  const auto database = db();
  // Codes are unique (idx_users_login_code); the order only matters to a database that could not
  // be given the index yet, where the oldest account keeps answering as it always did.
  return sql::selectOne(*database, database->users(),
                        QStringLiteral("WHERE login_code = ? ORDER BY created_at, id LIMIT 1"), {loginCode});
}

void DatabaseService::updateUser(const QString& userId, const UsersCompanion& changes) {
  rows::update(*db(), &AppDatabase::users, userId, changes);
}

void DatabaseService::saveUser(const UsersCompanion& user) { rows::upsert(*db(), &AppDatabase::users, user); }

void DatabaseService::createAdmin(const QString& loginCode, const QString& name, const QString& password) {
  // Derived before the lock: it takes tens of milliseconds.
  const QString hash = PasswordHasher::hash(password);
  const auto database = db();
  AtomicWrites::atomically(*database, [&] {
    if (hasAdmin()) throw FirstAdminRefused(FirstAdminRefused::Reason::AdministratorExists);
    if (getUserByLoginCode(loginCode)) throw FirstAdminRefused(FirstAdminRefused::Reason::CodeTaken);
    sql::insert(*database, database->users(),
                UsersCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                        .loginCode = loginCode,
                                        .name = name,
                                        .passwordHash = hash,
                                        .role = kAdminRole,
                                        .mustChangePassword = false,
                                        .isActive = true,
                                        .createdBy = std::nullopt,
                                        .createdAt = QDateTime::currentDateTime()}));
  });
}

bool DatabaseService::hasAdmin() const {
  const auto database = db();
  return sql::selectOne(*database, database->users(), QStringLiteral("WHERE role = ? LIMIT 1"), {kAdminRole})
      .has_value();
}

}  // namespace zivora
