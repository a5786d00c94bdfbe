// A fresh PostgreSQL database on the ZIVORA_TEST_PG server for one benchmark, dropped at exit.
#pragma once

#include <libpq-fe.h>

#include <QUuid>
#include <vector>

#include "core/database/postgres_executor.h"

namespace zivora::bench {

// The server's connection keywords without its database name.
inline PostgresConnectionParams postgresServer() {
  const QByteArray conninfo = qgetenv("ZIVORA_TEST_PG");
  PostgresConnectionParams params;
  // Gives null when the string cannot be parsed; the loop then does nothing and the result is
  // empty.
  PQconninfoOption* options = PQconninfoParse(conninfo.constData(), nullptr);
  for (PQconninfoOption* o = options; o && o->keyword; ++o) {
    // Keywords without a value are left out. So is dbname, because callers append their own.
    if (o->val && qstrcmp(o->keyword, "dbname") != 0) params.emplace_back(o->keyword, o->val);
  }
  PQconninfoFree(options);
  return params;
}

// Creates "zbench_<suffix>_<random>" and gives its connection keywords.
inline PostgresConnectionParams postgresDatabase(const char* suffix) {
  PostgresConnectionParams params = postgresServer();
  PostgresConnectionParams admin = params;
  // CREATE DATABASE has to be sent from a connection to a database that already exists.
  admin.emplace_back("dbname", "postgres");
  const QByteArray name =
      "zbench_" + QByteArray(suffix) + "_" + QUuid::createUuid().toString(QUuid::Id128).left(8).toLatin1();
  PostgresExecutor(admin).execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(QString::fromLatin1(name)));
  // Declared before the dropper because statics are destroyed in reverse order: the names must
  // still exist when its destructor reads them.
  static std::vector<QByteArray> created;
  created.push_back(name);
  static const struct Dropper {
    PostgresConnectionParams admin;
    ~Dropper() {
      for (const QByteArray& n : created) {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        PostgresExecutor(admin).execute(
            QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QString::fromLatin1(n)));
      }
    }
  } dropper{admin};
  params.emplace_back("dbname", name);
  return params;
}

// libpq's connection over the keywords.
inline PGconn* connectRaw(const PostgresConnectionParams& params) {
  // The arrays borrow the bytes of params and end with a null, as libpq requires. The caller must
  // check the connection's status and close it with PQfinish, even after a failed attempt.
  std::vector<const char*> keys, values;
  for (const auto& [k, v] : params) {
    keys.push_back(k.constData());
    values.push_back(v.constData());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  return PQconnectdbParams(keys.data(), values.data(), 0);
}

}  // namespace zivora::bench
