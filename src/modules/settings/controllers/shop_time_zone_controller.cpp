/*
 * Reads the shop's time zone and puts another one in force, with the database work handed to
 * runInBackground and its outcome taken up in callbacks. A change runs through load(), then
 * mayChangeTo() to turn typed text into a zone, changeQuestion() for the confirmation, and
 * change() to store it. These steps share zone_ and choices_, which stay unset until a load
 * succeeds, and listeners learn of new state through changed().
 */
#include "modules/settings/controllers/shop_time_zone_controller.h"

#include "core/database/database_service.h"
#include "core/database/same_hour_not_all_year.h"
#include "core/database/shop_time_zone_changed.h"
#include "core/utils/background_failure.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "core/utils/time_zone_words.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/settings/controllers/time_zone_choices.h"
#include "widgets/snackbars.h"

namespace zivora::app {

ShopTimeZoneController::ShopTimeZoneController(DatabaseService& database, const AuthController& auth, QObject* parent)
    : QObject(parent), database_(database), auth_(auth) {}

QDateTime ShopTimeZoneController::now() const { return database_.now(); }

void ShopTimeZoneController::setBusy(bool busy) {
  busy_ = busy;
  emit changed();
}

void ShopTimeZoneController::load() {
  // The right is looked up here, before the work starts, and travels as a plain bool, so the
  // background part uses neither auth_ nor this controller.
  runInBackground(
      this,
      [&database = database_, choosing = auth_.can(QStringLiteral("settings"))] {
        // Naming every place's zone takes a while the first time: only for whoever may choose one.
        return std::make_pair(database.readShopTimeZone().zone(),
                              choosing ? std::make_shared<const TimeZoneChoices>(database.now()) : nullptr);
      },
      [this](const std::pair<QTimeZone, std::shared_ptr<const TimeZoneChoices>>& read) {
        zone_ = read.first;
        choices_ = read.second;
        emit changed();
      },
      [](const BackgroundFailure& failure) {
        showError(title, failure.screenText(QStringLiteral("[SETTINGS] Reading the shop's time zone failed")));
      });
}

bool ShopTimeZoneController::mayChange() {
  // The right is tested before the zone, so a user without it is told so and starts no new read.
  if (!auth_.can(QStringLiteral("settings"))) {
    showError(title, notAllowed);
    return false;
  }
  if (!zone_) {
    showError(title, notRead);
    // The new read ends in a callback, so this call still answers false even if the read succeeds:
    // the user has to ask again.
    load();
    return false;
  }
  return true;
}

std::optional<QTimeZone> ShopTimeZoneController::mayChangeTo(const QString& text) {
  if (!mayChange()) return std::nullopt;
  if (!choices_) {
    // Read for someone who could not choose.
    showError(title, notRead);
    load();
    return std::nullopt;
  }
  const TimeZoneChoices::Named named = choices_->named(text);
  if (!named.entry) {
    showError(title, named.refusal);
    emit pickAsked();
    return std::nullopt;
  }
  const TimeZoneChoices::Entry& entry = choices_->entries().at(*named.entry);
  // Keeps the stored spelling of the zone when the text names the same place. With "Asia/Calcutta"
  // in the settings and an entry whose ids hold it, typing "Kolkata" returns the stored zone, not
  // its other name.
  return entry.ids.contains(zone_->id()) ? *zone_ : entry.zone;
}

QString ShopTimeZoneController::changeQuestion(const QTimeZone& zone) const {
  // One moment serves both zones, so the two hours differ by the offsets alone: at 12:00 UTC,
  // going from UTC+1 to UTC+2 reads 13:00, then 14:00. zone_ must have been read before, which a
  // zone returned by mayChangeTo() ensures.
  const QDateTime at = now();
  QString question =
      QStringLiteral("La boutique suivra le fuseau horaire %1 au lieu de %2. L’heure de la boutique passera de %3 à "
                     "%4.")
          .arg(quotedTimeZone(zone, at), quotedTimeZone(*zone_, at),
               unbroken(formatDayMonthTime(at.toTimeZone(*zone_))), unbroken(formatDayMonthTime(at.toTimeZone(zone))));
  if (const std::optional<QString> apart = sameHourNotAllYear(*zone_, zone, at)) question += u' ' + *apart;
  return question + QStringLiteral(" Les tickets déjà imprimés gardent leur numéro et leur code ; chaque poste suit le "
                                   "nouveau fuseau dès son prochain ticket.");
}

void ShopTimeZoneController::change(const QTimeZone& zone) {
  // The checks run again because the right may have changed while the confirmation was open; a
  // second call during a change is dropped.
  if (busy_ || !mayChange()) return;
  setBusy(true);
  runInBackground(
      this,
      [&database = database_, expected = *zone_, zone] { return database.changeShopTimeZone(expected, zone).zone(); },
      [this](const QTimeZone& kept) {
        // Takes the zone the database answers with, and does so before setBusy() emits changed(),
        // so listeners see the new zone and the end of the work together.
        zone_ = kept;
        setBusy(false);
        showSuccess(title, QStringLiteral("La boutique suit désormais le fuseau horaire %1. Les autres postes le "
                                          "suivent dès leur prochain ticket.")
                               .arg(quotedTimeZone(kept, now())));
      },
      [this](const BackgroundFailure& failure) {
        setBusy(false);
        showError(title, failure.screenText(QStringLiteral("[SETTINGS] Changing the shop's time zone failed")));
        // This failure means the zone shown is out of date, hence the new read; other failures
        // leave zone_ as it was.
        if (failure.as<ShopTimeZoneChanged>()) load();
      });
}

}  // namespace zivora::app
