/*
 * Checks the first-administrator form and hands an accepted one to the database in the background.
 * An attempt either stops at once on the field errors or keeps busy_ set until one of the two
 * outcome callbacks runs. Those callbacks report the result through signals first, then clear
 * busy_ and announce the change.
 */
#include "modules/auth/controllers/create_admin_controller.h"

#include <QDebug>

#include "core/database/database_service.h"
#include "core/database/first_admin_refused.h"
#include "core/utils/background_failure.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"

namespace zivora::app {

namespace {

constexpr int shortestName = 2;
// The messages in check() spell out 3 and 6, so a changed limit needs its text changed too.
constexpr int shortestCode = 3;
constexpr int shortestPassword = 6;

}  // namespace

bool CreateAdminController::FieldErrors::any() const {
  return !name.isEmpty() || !code.isEmpty() || !password.isEmpty() || !confirmation.isEmpty();
}

CreateAdminController::CreateAdminController(DatabaseService& database, QObject* parent)
    : QObject(parent), database_(database) {}

CreateAdminController::FieldErrors CreateAdminController::check(const Fields& fields) {
  FieldErrors errors;
  if (fields.name.trimmed().size() < shortestName) errors.name = QStringLiteral("Saisissez votre nom.");
  const QString code = fields.code.trimmed();
  // The trimmed code is judged, length first: " a b " becomes "a b", long enough at three
  // characters, and is refused for its space.
  if (code.size() < shortestCode) {
    errors.code = QStringLiteral("Au moins 3 caractères.");
  } else if (code.contains(QLatin1Char(' '))) {
    errors.code = QStringLiteral("Sans espace.");
  }
  if (fields.password.size() < shortestPassword) errors.password = QStringLiteral("Au moins 6 caractères.");
  if (fields.confirmation != fields.password) {
    errors.confirmation = QStringLiteral("Les mots de passe ne correspondent pas.");
  }
  return errors;
}

void CreateAdminController::toggleObscure() {
  obscure_ = !obscure_;
  emit changed();
}

void CreateAdminController::create() {
  if (busy_) return;
  errors_ = check(fields_);
  if (errors_.any()) {
    emit changed();
    emit refused();
    return;
  }
  busy_ = true;
  emit changed();
  // The worker holds its own copies of the texts and no pointer to the controller, since
  // setFields() may replace fields_ while the creation runs.
  runInBackground(
      this,
      [&database = database_, code = fields_.code.trimmed(), name = fields_.name.trimmed(),
       password = fields_.password] { database.createAdmin(code, name, password); },
      [this] {
        // busy_ is still set here, so a create() called directly from a slot of this signal
        // returns at once.
        emit created();
        busy_ = false;
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        const std::optional<FirstAdminRefused> refusal = failure.as<FirstAdminRefused>();
        if (!refusal) {
          qWarning().noquote() << "[AUTH] Administrator not created: " + clippedText(failure.text());
        } else if (refusal->reason() == FirstAdminRefused::Reason::CodeTaken) {
          emit failed(QStringLiteral("Erreur"), QStringLiteral("Ce code de connexion est déjà utilisé."));
        } else {
          emit failed(QStringLiteral("Erreur"), administratorExists);
          emit superseded();
        }
        busy_ = false;
        emit changed();
      });
}

}  // namespace zivora::app
