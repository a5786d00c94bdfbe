// The shop's loyalty programme held in memory for the till and the settings: points earned by a sale, and the value of points redeemed.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "modules/settings/controllers/fidelity_config.h"

namespace zivora {

class DatabaseService;

namespace app {

// One permanent instance, read from and written to the shared setting `fidelity_config`, so that
// every till of a database follows the same programme. State changes on the UI thread only and is
// announced by `changed`; reads and writes of the setting run off it.
class LoyaltyProgramme : public QObject {
  Q_OBJECT

 public:
  static inline const QString settingKey = QStringLiteral("fidelity_config");

  explicit LoyaltyProgramme(DatabaseService& database, QObject* parent = nullptr);

  // Loads the programme now when a database is open, and again each time one opens.
  void onStart();

  static inline const QString notLoadedText = QStringLiteral(
      "Le programme de fidélité n’a pas pu être lu : rien n’a été enregistré. Nouvelle lecture en cours, réessayez "
      "ensuite.");

  // Whether a load has ended well: until then nothing is written.
  bool isLoaded() const { return loaded_; }
  const FidelityConfig& config() const { return config_; }
  bool fidelityEnabled() const { return config_.enabled; }
  const std::vector<FidelityTier>& fidelityTiers() const { return config_.tiers; }
  const QString& conversionType() const { return config_.conversionType; }
  double perPoint() const { return config_.perPoint; }

  // None of these saves.
  void setFidelityEnabled(bool enabled);
  void setConversionType(const QString& type);
  void setPerPoint(double perPoint);
  void addTier(qint64 points, double min, double max);
  // An index outside the list changes nothing.
  void removeTier(int index);

  qint64 calculatePoints(double total) const { return config_.calculatePoints(total); }
  double calculateDiscount(qint64 points) const { return config_.calculateDiscount(points); }

  // Reads the stored programme over the one in memory (FidelityConfig::read); a failed read
  // changes nothing. `done` runs on the UI thread in both cases and gets none, or what a screen
  // says of the failure (its words are in the log).
  void loadFidelityConfig(std::function<void(const std::optional<QString>& failure)> done = {});
  // Writes the programme as it stands; `done` gets none, or the failure's text. Before a successful
  // load the programme in memory is the default one, not the shop's: nothing is written, `done`
  // gets notLoadedText and a load starts again.
  void saveFidelityConfig(std::function<void(const std::optional<QString>& failure)> done = {});

 signals:
  void changed();

 private:
  void replace(FidelityConfig config);

  DatabaseService& database_;
  FidelityConfig config_;
  bool loaded_ = false;
};

}  // namespace app
}  // namespace zivora
