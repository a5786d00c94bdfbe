// The shop's time zone as the store tab of the settings shows it, and its change by whoever may change the shop's
// settings.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace zivora {

class DatabaseService;

namespace app {

class AuthController;
class TimeZoneChoices;

// The zone is read afresh each time the tab loads it, and this till counts in it from then on. A change needs the
// right "settings" of the signed-in user (refused otherwise) and says the zone it replaces, so that the database, not
// a stale screen, tells whether the zone is changed already; every other till follows it before its next number.
// Outcomes are shown in banners.
class ShopTimeZoneController : public QObject {
  Q_OBJECT

 public:
  static inline const QString title = QStringLiteral("Fuseau horaire de la boutique");
  static inline const QString notAllowed = QStringLiteral(
      "Vous n’avez pas le droit de modifier les paramètres de la boutique : le fuseau horaire n’a pas été changé.");
  static inline const QString notRead = QStringLiteral(
      "Le fuseau horaire de la boutique n’a pas encore pu être lu : rien n’a été changé. Nouvelle lecture en cours, "
      "réessayez ensuite.");

  ShopTimeZoneController(DatabaseService& database, const AuthController& auth, QObject* parent = nullptr);

  // The zone the shop's settings keep, none until read.
  const std::optional<QTimeZone>& zone() const { return zone_; }
  // The zones to choose from, named with their offsets when the zone was read; none until then, and none for whoever
  // may not change the zone.
  const std::shared_ptr<const TimeZoneChoices>& choices() const { return choices_; }
  bool isBusy() const { return busy_; }
  // The till's clock, which the shop's hour is read from.
  QDateTime now() const;

  void load();
  // The zone the choice typed as `text` names (TimeZoneChoices::named), when it may be put in force: not without the
  // right, nor before the zone was read (which is read again), nor for a text that names no zone alone, each refusal
  // told in a banner, the last one with pickAsked. The zone shown when the text names its place, whichever of its
  // names the settings keep it by.
  std::optional<QTimeZone> mayChangeTo(const QString& text);
  // What the confirmation says of putting `zone` in force instead of the zone shown: both zones, the shop's hour and
  // date before and after, and whether that hour stays the same only part of the year (sameHourNotAllYear).
  QString changeQuestion(const QTimeZone& zone) const;
  // Puts `zone` in force for the whole shop in place of the zone shown, with the right "settings" only. The database
  // refuses it when another till changed the zone since (which is read again then) or when it keeps `zone` already.
  void change(const QTimeZone& zone);

 signals:
  void changed();
  // The text typed names no zone alone: a zone is to be picked in the list of what it finds.
  void pickAsked();

 private:
  void setBusy(bool busy);
  // Whether the signed-in user may change the zone and the zone is read, told in a banner when not.
  bool mayChange();

  DatabaseService& database_;
  const AuthController& auth_;
  std::optional<QTimeZone> zone_;
  std::shared_ptr<const TimeZoneChoices> choices_;
  bool busy_ = false;
};

}  // namespace app
}  // namespace zivora
