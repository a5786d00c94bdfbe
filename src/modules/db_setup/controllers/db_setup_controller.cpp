/*
 * Drives the set-up form from typed fields to an opened database. A server's fields are checked,
 * its connection is tried in the background, and the configuration is stored and the database
 * opened after that try succeeds; the local choice goes straight to storing and opening. testing_
 * and saving_ keep a test and a save from overlapping, and changed() tells the page to read the
 * state again.
 */
#include "modules/db_setup/controllers/db_setup_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

}  // namespace

// A field added to FieldErrors has to be added here as well, or its error would not stop a test or
// a save.
bool DbSetupController::FieldErrors::any() const {
  return !host.isEmpty() || !port.isEmpty() || !database.isEmpty() || !user.isEmpty() || !code.isEmpty();
}

// The password is left out of fields_ and stays in stored_. The fields are copied first because
// the move on the last line takes the configuration away.
DbSetupController::DbSetupController(DatabaseService& database, LocalStore& store, QObject* parent)
    : QObject(parent), database_(database), store_(store) {
  if (std::optional<DbConfig> stored = DbConfig::load(store)) {
    serverChosen_ = true;
    fields_ = {stored->host(), QString::number(stored->port()), stored->database(), stored->username(), QString()};
    stored_ = std::move(stored);
  }
}

// Spaces around a value are ignored, so " 5432 " passes as a port while an empty one or "54a" does
// not.
DbSetupController::FieldErrors DbSetupController::check(const Fields& fields, bool storedPasswordInUse) {
  const QString required = QStringLiteral("Requis");
  FieldErrors errors;
  if (fields.host.trimmed().isEmpty()) errors.host = required;
  bool wholeNumber = false;
  fields.port.trimmed().toInt(&wholeNumber);
  if (!wholeNumber) errors.port = QStringLiteral("Port invalide");
  if (fields.database.trimmed().isEmpty()) errors.database = required;
  if (fields.user.trimmed().isEmpty()) errors.user = required;
  // A stored password is accepted as it stands: the server already knows it.
  if (storedPasswordInUse) return errors;
  // Normalized as in configOf(), so the password measured here is the one the connection will use.
  const QString password = DbConfig::normalizeSecret(fields.code);
  if (password.size() < 10) {
    errors.code = QStringLiteral("10 caractères au moins");
  } else if (password == factoryPassword) {
    errors.code = QStringLiteral("Mot de passe par défaut : choisissez-en un propre à votre boutique");
  }
  return errors;
}

// Also called by setFields() on a half-typed form, before any check, so a port that cannot be read
// has to give some value: 5432.
DbConfig DbSetupController::configOf(const Fields& fields, const std::optional<QString>& storedPassword) {
  bool wholeNumber = false;
  const int port = fields.port.trimmed().toInt(&wholeNumber);
  return DbConfig(fields.host.trimmed(), wholeNumber ? port : 5432, fields.database.trimmed(), fields.user.trimmed(),
                  storedPassword.value_or(DbConfig::normalizeSecret(fields.code)));
}

// Typing a code sets the stored password aside without forgetting it; emptying the field brings it
// back as long as stored_ is there.
std::optional<QString> DbSetupController::storedPasswordInUse() const {
  if (!stored_ || !fields_.code.isEmpty()) return std::nullopt;
  return stored_->password();
}

void DbSetupController::chooseServer(bool server) {
  serverChosen_ = server;
  emit changed();
}

// The comparison puts the stored password on both sides, so a typed code alone makes no
// difference. Once stored_ is dropped, typing the old address again does not restore it.
void DbSetupController::setFields(const Fields& fields) {
  fields_ = fields;
  // The stored password goes to no other server than its own: a changed address, port, base or
  // user forgets it for good.
  if (stored_ && configOf(fields_, stored_->password()) != *stored_) {
    stored_.reset();
    emit changed();
  }
}

// errors_ is replaced as a whole, which clears messages from an earlier attempt, and it is set
// before either signal goes out.
bool DbSetupController::fieldsAccepted() {
  errors_ = check(fields_, storedPasswordInUse().has_value());
  emit changed();
  if (errors_.any()) emit refused();
  return !errors_.any();
}

// The configuration is copied into the task, so edits made meanwhile do not affect it. An empty
// result means success. Nothing is stored here.
void DbSetupController::testConnection() {
  if (testing_ || saving_ || !fieldsAccepted()) return;
  testing_ = true;
  emit changed();
  runInBackground(
      this, [config = configOf(fields_, storedPasswordInUse())] { return DatabaseService::testPgConnection(config); },
      [this](const std::optional<QString>& error) {
        testing_ = false;
        emit changed();
        if (error) {
          emit failed(errorTitle, *error);
        } else {
          emit succeeded(QStringLiteral("Succès"), QStringLiteral("Connexion PostgreSQL réussie !"));
        }
      },
      [this](const QString& failure) {
        testing_ = false;
        emit changed();
        qWarning().noquote() << "[DB] Connection test failed:" << clippedText(failure);
        emit failed(errorTitle, failure);
      });
}

// saving_ stays true through the test, the storing and the opening, until endSave().
void DbSetupController::continueSetup() {
  if (testing_ || saving_) return;
  if (serverChosen_ && !fieldsAccepted()) return;
  saving_ = true;
  emit changed();
  if (!serverChosen_) {
    // This runs outside runInBackground(), so an exception has to be caught here to become a
    // message and release saving_.
    try {
      DbConfig::useLocal(store_);
    } catch (const std::exception& failure) {
      failUnexpectedly(QString::fromUtf8(failure.what()));
      return;
    }
    openDatabase();
    return;
  }
  // One copy serves both the test and storeServer(), so what gets stored is exactly what was
  // tested.
  const DbConfig config = configOf(fields_, storedPasswordInUse());
  runInBackground(
      this, [config] { return DatabaseService::testPgConnection(config); },
      [this, config](const std::optional<QString>& error) {
        if (error) {
          endSave();
          emit failed(errorTitle, *error);
        } else {
          storeServer(config);
        }
      },
      [this](const QString& failure) { failUnexpectedly(failure); });
}

void DbSetupController::storeServer(const DbConfig& config) {
  try {
    config.save(store_);
  } catch (const std::exception& failure) {
    failUnexpectedly(QString::fromUtf8(failure.what()));
    return;
  }
  openDatabase();
}

// The task holds the database service and not the controller, which may be gone before it ends.
void DbSetupController::openDatabase() {
  runInBackground(
      this, [&database = database_] { return database.initDb(); },
      [this](const std::optional<QString>& error) {
        if (error) {
          endSave();
          emit failed(errorTitle, QStringLiteral("Impossible d'initialiser la base : ") + *error);
          return;
        }
        // Sent while saving_ is still true, so a listener cannot start another action from it. The
        // controller must outlive the signal, as endSave() still uses it.
        emit finished();
        endSave();
      },
      [this](const QString& failure) { failUnexpectedly(failure); });
}

void DbSetupController::endSave() {
  saving_ = false;
  emit changed();
}

// The save ends before the message goes out, so the form is usable again by then. The log gets a
// clipped text, the user the whole one.
void DbSetupController::failUnexpectedly(const QString& failure) {
  qWarning().noquote() << "[DB] Database set-up failed:" << clippedText(failure);
  endSave();
  emit failed(errorTitle, failure);
}

}  // namespace zivora::app
