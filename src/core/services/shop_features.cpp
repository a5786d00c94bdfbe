/*
 * Decides which shop modules are on, from a fixed module list and the switches stored in the
 * shop's settings. The set starts at the defaults; load() reads the stored switches in the
 * background and replaces it, while setEnabled() writes one switch first and changes the set once
 * the write has succeeded. The two can overlap, so loadsRunning_ and switchedDuringLoad_ carry a
 * switch made during a load over into that load's result. showsScreen() answers from the same set
 * for the navigation.
 */
#include "core/services/shop_features.h"

#include "core/database/database_service.h"
#include "core/utils/run_in_background.h"

namespace zivora {

namespace {

const QString sale = QStringLiteral("Vente");
const QString catalogue = QStringLiteral("Catalogue et stock");
const QString people = QStringLiteral("Clients et fournisseurs");
const QString management = QStringLiteral("Gestion");

// The last two arguments may be left out: the module then has no title of its own and is on by
// default.
ShopModule module(const char* key, const QString& group, const QString& description, std::optional<QString> screen,
                  std::optional<QString> label = std::nullopt, bool defaultOn = true) {
  return {QString::fromLatin1(key), group, description, std::move(screen), std::move(label), defaultOn};
}

// Its own page, named like the module.
std::optional<QString> page(const char* key) { return QString::fromLatin1(key); }

}  // namespace

ShopFeatures::ShopFeatures(DatabaseService& database, QObject* parent)
    : QObject(parent), database_(database), enabled_(defaults()) {}

const std::vector<ShopModule>& ShopFeatures::modules() {
  // Built once, at the first call. The screen is not always the key: "restaurant" owns "tables",
  // "recipes" owns "raw_materials", and "combos" owns none.
  static const std::vector<ShopModule> list = {
      module("pos", sale, QStringLiteral("Le comptoir : scan, panier, encaissement et ticket."), page("pos")),
      module("cash_register", sale,
             QStringLiteral("Ouverture et clôture de la caisse, entrées et sorties d\u2019espèces."),
             page("cash_register")),
      module("sales_history", sale, QStringLiteral("La liste des ventes passées, à consulter ou à réimprimer."),
             page("sales_history")),
      module("returns", sale, QStringLiteral("La liste des retours et remboursements."), page("returns")),
      module("menu_orders", sale, QStringLiteral("Les commandes passées par vos clients depuis Zivora."),
             page("menu_orders")),
      module("rentals", sale, QStringLiteral("Location d\u2019articles : remise, retour, retards et cautions."),
             page("rentals")),
      module("event_orders", sale,
             QStringLiteral("Gâteaux sur commande, mariages, fêtes : acompte, date de préparation, statut, solde au "
                            "retrait."),
             page("event_orders"), QStringLiteral("Commandes clients et événements"), false),
      module("restaurant", sale,
             QStringLiteral("Tables, sur place ou à emporter, numéro de bipeur, tickets cuisine et bar par "
                            "imprimante, suppléments et ingrédients à retirer."),
             page("tables"), QStringLiteral("Café / restaurant"), false),
      module("combos", sale,
             QStringLiteral("Un menu à prix fixe composé de choix (plat, boisson, dessert\u2026), proposé à la "
                            "caisse."),
             std::nullopt, QStringLiteral("Menus et formules"), false),
      module("bippers", sale,
             QStringLiteral("Bipper virtuel : le client scanne un QR code et son téléphone sonne quand sa commande "
                            "est prête."),
             page("bippers"), QStringLiteral("Bipper virtuel")),
      module("products", catalogue, QStringLiteral("Le catalogue : produits, catégories, prix et photos."),
             page("products")),
      module("stock", catalogue, QStringLiteral("Quantités en stock, entrées et sorties."), page("stock")),
      module("recipes", catalogue,
             QStringLiteral("Chaque produit consomme des articles (farine, sucre, gobelets\u2026) : stock des "
                            "matières, bons d\u2019entrée, de sortie et de retour."),
             page("raw_materials"), QStringLiteral("Recettes et matières premières"), false),
      module("customers", people, QStringLiteral("Fiches clients et points de fidélité."), page("customers")),
      module("customer_debts", people, QStringLiteral("Ventes à crédit et règlements des clients."),
             page("customer_debts")),
      module("suppliers", people, QStringLiteral("Fiches fournisseurs et achats."), page("suppliers")),
      module("supplier_debts", people, QStringLiteral("Ce que vous devez à vos fournisseurs."), page("supplier_debts")),
      module("dashboard", management, QStringLiteral("Le résumé de la journée à l\u2019ouverture du logiciel."),
             page("dashboard")),
      module("statistics", management, QStringLiteral("Chiffre d\u2019affaires, bénéfices et ventes par période."),
             page("statistics")),
      module("expenses", management, QStringLiteral("Loyer, électricité et autres charges."), page("expenses")),
      module("staff", management, QStringLiteral("Employés, salaires et acomptes."), page("staff")),
      module("zivora", management, QStringLiteral("Tickets QR, avis des clients et annonces."), page("zivora")),
  };
  return list;
}

// The keys of a shop that has stored nothing: 18 of the 22 modules, without event_orders,
// restaurant, combos and recipes.
QSet<QString> ShopFeatures::defaults() {
  QSet<QString> keys;
  for (const ShopModule& shopModule : modules()) {
    if (shopModule.defaultOn) keys.insert(shopModule.key);
  }
  return keys;
}

QSet<QString> ShopFeatures::readEnabled(const DatabaseService& database) {
  QStringList settingKeys;
  for (const ShopModule& shopModule : modules()) settingKeys << settingPrefix + shopModule.key;
  // Every switch in one query: on a shared database each read is a trip over the shop's network.
  QHash<QString, QString> stored;
  try {
    stored = database.getSettings(settingKeys);
  } catch (const std::exception&) {
    // No database open, or the read failed: every module keeps its default.
  }
  QSet<QString> keys;
  for (const ShopModule& shopModule : modules()) {
    // A switch with no stored value gives an empty text here. "pos" is then on and "restaurant"
    // off; a stored "0" turns "pos" off and a stored "1" turns "restaurant" on.
    const QString value = stored.value(settingPrefix + shopModule.key);
    const bool on = value == QLatin1String("1") || (shopModule.defaultOn && value != QLatin1String("0"));
    if (on) keys.insert(shopModule.key);
  }
  return keys;
}

bool ShopFeatures::showsScreen(const QString& navigationKey) const {
  for (const ShopModule& shopModule : modules()) {
    // A module without a screen matches no key. For "tables" the answer is has("restaurant").
    if (shopModule.screen == navigationKey) return has(shopModule.key);
  }
  return true;
}

void ShopFeatures::load(std::function<void()> done) {
  // Only the first of several overlapping loads empties the map; a later one must keep the
  // switches the earlier one still needs.
  if (loadsRunning_++ == 0) switchedDuringLoad_.clear();
  // Used for both outcomes, since each load must lower loadsRunning_ again.
  const auto finish = [this, done = std::move(done)](QSet<QString> keys) {
    // The completed switches win over what was read. If the load reads "1" for "rentals" and a
    // switch to "0" then completes, the key is removed here.
    for (auto switched = switchedDuringLoad_.cbegin(); switched != switchedDuringLoad_.cend(); ++switched) {
      if (switched.value()) {
        keys.insert(switched.key());
      } else {
        keys.remove(switched.key());
      }
    }
    // Another load may still be running with values read before these switches, so the map lasts
    // until the last one ends.
    if (--loadsRunning_ == 0) switchedDuringLoad_.clear();
    // Replaced before the signal and `done`, so both see the new set.
    enabled_ = std::move(keys);
    emit enabledChanged();
    if (done) done();
  };
  // The reading part holds the database and not this object, whose set belongs to the UI thread.
  runInBackground(
      this, [&database = database_] { return readEnabled(database); }, finish,
      // readEnabled catches every failure of a read; anything else keeps the set as it is.
      [this, finish](const QString&) { finish(enabled_); });
}

void ShopFeatures::setEnabled(const QString& key, bool on, std::function<void(const std::optional<QString>&)> done) {
  // Only the database, the key and the value go to the background part; enabled_ is touched in the
  // completion part alone.
  runInBackground(
      this,
      [&database = database_, key, on] {
        database.setSetting(settingPrefix + key, on ? QStringLiteral("1") : QStringLiteral("0"));
        return on;
      },
      [this, key, done](bool switchedOn) {
        if (switchedOn) {
          enabled_.insert(key);
        } else {
          enabled_.remove(key);
        }
        // With no load running there is nothing to correct, as the next load reads the stored
        // value.
        if (loadsRunning_ > 0) switchedDuringLoad_.insert(key, switchedOn);
        emit enabledChanged();
        if (done) done(std::nullopt);
      },
      [done](const QString& failure) {
        if (done) done(failure);
      });
}

}  // namespace zivora
