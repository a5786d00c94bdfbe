// State and actions of the database set-up page: the choice between this computer and a PostgreSQL server, the
// connection form, the test and Continue.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/database/db_config.h"

namespace zivora {

class DatabaseService;
class LocalStore;

namespace app {

// Testing and opening run off the UI thread; their outcome is dropped when the controller (and
// with it the page) is gone.
class DbSetupController : public QObject {
  Q_OBJECT

 public:
  struct Fields {
    QString host = QStringLiteral("localhost");
    QString port = QStringLiteral("5432");
    QString database = QStringLiteral("pos_desktop");
    QString user = QStringLiteral("pos_user");
    QString code;
  };
  // The message under each field; empty when the field is accepted.
  struct FieldErrors {
    QString host;
    QString port;
    QString database;
    QString user;
    QString code;

    bool any() const;
  };

  static inline const QString factoryPassword = QStringLiteral("TulaBer5179!");

  // Starts from the stored PostgreSQL configuration when there is one, its password kept out of
  // the fields.
  DbSetupController(DatabaseService& database, LocalStore& store, QObject* parent = nullptr);

  // The connection code's rules apply to a typed code; with the stored password in use (the code
  // left empty), it is taken as it stands.
  static FieldErrors check(const Fields& fields, bool storedPasswordInUse = false);
  // With a stored password, that one instead of the typed code.
  static DbConfig configOf(const Fields& fields, const std::optional<QString>& storedPassword = std::nullopt);

  bool serverChosen() const { return serverChosen_; }
  bool testing() const { return testing_; }
  bool saving() const { return saving_; }
  const Fields& fields() const { return fields_; }
  const FieldErrors& errors() const { return errors_; }
  // The stored password still stands for an empty code: the form names the very server, port,
  // base and user it was stored with. Once one of them changes it is forgotten, and a code must
  // be typed.
  bool keepsStoredPassword() const { return stored_.has_value(); }

  void chooseServer(bool server);
  void setFields(const Fields& fields);
  void testConnection();
  void continueSetup();

 signals:
  void changed();
  // A test or a continue was stopped by the field checks: the errors name the refused fields.
  void refused();
  void succeeded(const QString& title, const QString& message);
  void failed(const QString& title, const QString& message);
  // The choice is stored and the database opened: start-up decides afresh.
  void finished();

 private:
  bool fieldsAccepted();
  void storeServer(const DbConfig& config);
  void openDatabase();
  void endSave();
  // A failure that no step expects: logged, shown, and the action ends.
  void failUnexpectedly(const QString& failure);
  // The stored password when it stands for the code; else none.
  std::optional<QString> storedPasswordInUse() const;

  DatabaseService& database_;
  LocalStore& store_;
  bool serverChosen_ = false;
  bool testing_ = false;
  bool saving_ = false;
  Fields fields_;
  FieldErrors errors_;
  // The stored configuration while its password may still serve; never shown in any field.
  std::optional<DbConfig> stored_;
};

}  // namespace app
}  // namespace zivora
