/*
 * Keeps one loyalty configuration in memory and exchanges it with a database setting. Edits copy
 * the current configuration, alter the copy and hand it to `replace`, which swaps it in and emits
 * `changed`. A load ends in the same `replace`, while a save turns the configuration into JSON and
 * writes it on a background task. Saving depends on an earlier successful load.
 */
#include "modules/settings/controllers/loyalty_programme.h"

#include "core/database/database_service.h"
#include "core/utils/run_in_background.h"

namespace zivora::app {

LoyaltyProgramme::LoyaltyProgramme(DatabaseService& database, QObject* parent)
    : QObject(parent), database_(database) {}

void LoyaltyProgramme::onStart() {
  // Both the connection and the check below are needed: the signal reports later openings only, so
  // a database that is already open would otherwise not be read.
  connect(&database_, &DatabaseService::isReadyChanged, this, [this](bool ready) {
    if (ready) loadFidelityConfig();
  });
  if (database_.isReady()) loadFidelityConfig();
}

void LoyaltyProgramme::setFidelityEnabled(bool enabled) {
  FidelityConfig config = config_;
  config.enabled = enabled;
  replace(std::move(config));
}

void LoyaltyProgramme::setConversionType(const QString& type) {
  FidelityConfig config = config_;
  config.conversionType = type;
  replace(std::move(config));
}

void LoyaltyProgramme::setPerPoint(double perPoint) {
  FidelityConfig config = config_;
  config.perPoint = perPoint;
  replace(std::move(config));
}

void LoyaltyProgramme::addTier(qint64 points, double min, double max) {
  FidelityConfig config = config_;
  config.tiers.push_back({min, max, double(points)});
  replace(std::move(config));
}

void LoyaltyProgramme::removeTier(int index) {
  if (index < 0 || index >= int(config_.tiers.size())) return;
  FidelityConfig config = config_;
  config.tiers.erase(config.tiers.begin() + index);
  replace(std::move(config));
}

void LoyaltyProgramme::loadFidelityConfig(std::function<void(const std::optional<QString>&)> done) {
  runInBackground(
      this, [&database = database_] { return database.getSetting(settingKey); },
      [this, done](const std::optional<QString>& stored) {
        // Set before `replace`, so a listener of `changed` already finds `isLoaded()` true.
        loaded_ = true;
        // `config_` is taken when the read ends, not when it started, so whatever the stored text
        // does not replace keeps edits made meanwhile.
        replace(FidelityConfig::read(stored, config_));
        if (done) done(std::nullopt);
      },
      [done](const BackgroundFailure& failure) {
        const QString shown = failure.screenText(QStringLiteral("[SETTINGS] Loading the loyalty programme failed"));
        if (done) done(shown);
      });
}

void LoyaltyProgramme::saveFidelityConfig(std::function<void(const std::optional<QString>&)> done) {
  if (!loaded_) {
    // `done` is answered at once; the load started next reports nothing to it.
    if (done) done(notLoadedText);
    loadFidelityConfig();
    return;
  }
  // The JSON is built here, before the task starts, so the worker does not touch `config_` and
  // later edits are not part of this save.
  runInBackground(
      this,
      [&database = database_, json = QString::fromUtf8(config_.toJson())] {
        database.setSetting(settingKey, json);
        return true;
      },
      [done](bool) {
        if (done) done(std::nullopt);
      },
      [done](const BackgroundFailure& failure) {
        const QString shown = failure.screenText(QStringLiteral("[SETTINGS] Saving the loyalty programme failed"));
        if (done) done(shown);
      });
}

void LoyaltyProgramme::replace(FidelityConfig config) {
  config_ = std::move(config);
  emit changed();
}

}  // namespace zivora::app
