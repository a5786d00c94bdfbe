/*
 * Creates a login role under a random name through an administrator connection and drops it on
 * destruction, ending its sessions first.
 */
#include "support/throwaway_role.h"

#include <gtest/gtest.h>

#include <QUuid>

#include "support/scratch_database.h"

namespace zivora::test {

// The name is "zt_" plus 20 lower-case hex digits, so it needs no quotes in the SQL.
ThrowawayRole::ThrowawayRole()
    : admin_(testing::testServerParams()),
      name_(QStringLiteral("zt_") + QUuid::createUuid().toString(QUuid::Id128).left(20)) {
  admin_.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(name_));
}

ThrowawayRole::~ThrowawayRole() {
  try {
    // A till still connected as the role holds its session's temporary function, which the role owns.
    endSessions();
    admin_.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name_));
  } catch (const SqlError& error) {
    // Reported as a test failure, since an exception leaving the destructor would end the test
    // program.
    ADD_FAILURE() << "cannot drop " << name_.toStdString() << ": " << error.what();
  }
}

DbConfig ThrowawayRole::on(const DbConfig& shop) const {
  return DbConfig(shop.host(), shop.port(), shop.database(), name_, QString());
}

void ThrowawayRole::endSessions() {
  admin_.execute(
      QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE usename = '%1'").arg(name_));
}

}  // namespace zivora::test
