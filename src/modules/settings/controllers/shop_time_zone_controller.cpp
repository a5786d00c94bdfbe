#include "modules/settings/controllers/shop_time_zone_controller.h"

#include "core/database/database_service.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/utils/background_failure.h"
#include "core/utils/run_in_background.h"
#include "core/utils/time_zone_words.h"
#include "modules/auth/controllers/auth_controller.h"
#include "widgets/snackbars.h"

namespace zivora::app {

ShopTimeZoneController::ShopTimeZoneController(DatabaseService& database, const AuthController& auth, QObject* parent)
    : QObject(parent), database_(database), auth_(auth) {}

QDateTime ShopTimeZoneController::now() const { return database_.now(); }

QStringList ShopTimeZoneController::choices() {
  QStringList names;
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) names << QString::fromUtf8(id);
  return names;
}

void ShopTimeZoneController::setBusy(bool busy) {
  busy_ = busy;
  emit changed();
}

void ShopTimeZoneController::load() {
  runInBackground(
      this, [&database = database_] { return database.readShopTimeZone().zone(); },
      [this](const QTimeZone& zone) {
        zone_ = zone;
        emit changed();
      },
      [](const BackgroundFailure& failure) {
        showError(title, failure.screenText(QStringLiteral("[SETTINGS] Reading the shop's time zone failed")));
      });
}

bool ShopTimeZoneController::mayChangeTo(const QString& name) {
  if (!auth_.can(QStringLiteral("settings"))) {
    showError(title, notAllowed);
    return false;
  }
  if (!zone_) {
    showError(title, notRead);
    load();
    return false;
  }
  const QString typed = name.trimmed();
  if (!choices().contains(typed)) {
    showError(title, QStringLiteral("Fuseau horaire inconnu : « %1 ». Choisissez-en un dans la liste.").arg(typed));
    return false;
  }
  if (QTimeZone(typed.toUtf8()) == *zone_) {
    showError(title,
              QStringLiteral("« %1 » est déjà le fuseau horaire de la boutique.").arg(timeZoneInWords(*zone_, now())));
    return false;
  }
  return true;
}

void ShopTimeZoneController::change(const QString& name) {
  if (busy_ || !mayChangeTo(name)) return;
  const QTimeZone zone(name.trimmed().toUtf8());
  setBusy(true);
  runInBackground(
      this,
      [&database = database_, expected = *zone_, zone] { return database.changeShopTimeZone(expected, zone).zone(); },
      [this](const QTimeZone& kept) {
        zone_ = kept;
        setBusy(false);
        showSuccess(title, QStringLiteral("La boutique suit désormais le fuseau horaire « %1 ». Les autres postes le "
                                          "suivent dès leur prochaine connexion.")
                               .arg(timeZoneInWords(kept, now())));
      },
      [this](const BackgroundFailure& failure) {
        setBusy(false);
        showError(title, failure.screenText(QStringLiteral("[SETTINGS] Changing the shop's time zone failed")));
        if (failure.as<ShopTimeZoneChanged>()) load();
      });
}

}  // namespace zivora::app
