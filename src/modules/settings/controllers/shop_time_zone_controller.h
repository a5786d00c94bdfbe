// The shop's time zone as the store tab of the settings shows it, and its change by whoever may change the shop's
// settings.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace zivora {

class DatabaseService;

namespace app {

class AuthController;

// The zone is read afresh each time the tab loads it, and this till counts in it from then on. A change needs the
// right "settings" of the signed-in user (refused otherwise) and says the zone it replaces, so that one made from a
// stale screen is refused by the database; every other till follows it at its next sign-in. Outcomes are shown in
// banners.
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
  bool isBusy() const { return busy_; }
  // The till's clock, which the shop's hour is read from.
  QDateTime now() const;
  // The names of the zones this computer knows, as a change accepts them.
  static QStringList choices();

  void load();
  // Whether the zone named `name` may be put in force: not without the right, before the zone was read (which is read
  // again), for a name not among choices() (a typing mistake) or for the zone already in force, each refusal told in
  // a banner.
  bool mayChangeTo(const QString& name);
  // Puts the zone named `name` in force for the whole shop, when mayChangeTo allows it.
  void change(const QString& name);

 signals:
  void changed();

 private:
  void setBusy(bool busy);

  DatabaseService& database_;
  const AuthController& auth_;
  std::optional<QTimeZone> zone_;
  bool busy_ = false;
};

}  // namespace app
}  // namespace zivora
