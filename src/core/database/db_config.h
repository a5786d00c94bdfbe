// A till's PostgreSQL connection, and the stored choice between that server and the local file.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zivora {

class LocalStore;

// An immutable value. It deliberately has no text form: it holds a password and must never reach
// a log. The choice lives in the local store under `pg_config` (the map form as JSON text, its
// password protected) or `db_local` (true); the writes keep at most one of the two.
class DbConfig {
 public:
  DbConfig(QString host, int port, QString database, QString username, QString password);

  const QString& host() const { return host_; }
  int port() const { return port_; }
  const QString& database() const { return database_; }
  const QString& username() const { return username_; }
  const QString& password() const { return password_; }

  bool operator==(const DbConfig&) const = default;

  // Map form: the texts "host", "database", "username", "password" and the number "port".
  QJsonObject toMap() const;
  // Throws std::invalid_argument when a key is missing or of another type; a port with a
  // fraction is truncated toward zero.
  static DbConfig fromMap(const QJsonObject& map);

  // The stored configuration; none when absent or unreadable, including a password that can no
  // longer be decrypted. Never fails.
  static std::optional<DbConfig> load(const LocalStore& store);
  // The writes throw when the store (or the password protection) fails.
  void save(LocalStore& store) const;
  static void useLocal(LocalStore& store);
  static void clear(LocalStore& store);
  static bool isLocal(const LocalStore& store);
  static bool isChosen(const LocalStore& store);

  // "server.json" in "Zivora Pro" under the ProgramData folder, left by the database-server installer.
  static QString installedServerFile();
  // A text of that file (no byte-order mark); throws std::invalid_argument when it holds no configuration.
  static DbConfig parseInstalledServer(const QString& text);
  static std::optional<DbConfig> installedServer();
  // Stores the installed server as this till's choice only while the till has no choice; true
  // when it did. A file that is there but holds no configuration is not adopted, and one "[DB] "
  // line says why. Throws when the store fails.
  static bool adoptInstalledServer(LocalStore& store);

  // The password in groups of five characters joined by "-".
  static QString connectionCode(const QString& password);
  // The password that a typed connection code stands for, or the typed text unchanged when it
  // does not have the shape of a code.
  static QString normalizeSecret(const QString& typed);

 private:
  // None when the file is absent; throws std::invalid_argument saying why when it is there but
  // holds no configuration.
  static std::optional<DbConfig> readInstalledServer();

  QString host_;
  int port_;
  QString database_;
  QString username_;
  QString password_;
};

}  // namespace zivora
