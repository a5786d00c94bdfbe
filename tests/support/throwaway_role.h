// A login role of its own on the test server, for a till that connects as someone other than the server's
// administrator; dropped afterwards, its sessions ended first. A database where it was granted rights is dropped
// before it.
#pragma once

#include <QString>

#include "core/database/db_config.h"
#include "core/database/postgres_executor.h"

namespace zivora::test {

class ThrowawayRole {
 public:
  ThrowawayRole();
  ~ThrowawayRole();
  ThrowawayRole(const ThrowawayRole&) = delete;
  ThrowawayRole& operator=(const ThrowawayRole&) = delete;

  const QString& name() const { return name_; }
  // The till's configuration for `shop`, with this role in place of its user.
  DbConfig on(const DbConfig& shop) const;
  // The server's administrator, for granting the role its rights and taking them back.
  PostgresExecutor& admin() { return admin_; }
  // Ends the role's sessions, as the server does when it restarts: a till reconnects at its next statement.
  void endSessions();

 private:
  PostgresExecutor admin_;
  QString name_;
};

}  // namespace zivora::test
