/*
 * Holds the list of permission keys in code, grouped and labelled for display, and derives the
 * full key list from it. allKeys() walks groups(), so a permission added to the catalogue reaches
 * whoever is given every key without a second edit. cashierDefaults() is a separate list written
 * by hand, which a new key does not join by itself.
 */
#include "core/security/permission_catalogue.h"

namespace zivora {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and later calls cost nothing; C++ makes that first construction safe across threads. The keys
// are matched as exact text against those stored with the roles, so renaming one here leaves roles
// that hold the old text without the right, while a label can change freely.
const std::vector<PermissionGroup>& PermissionCatalogue::groups() {
  static const std::vector<PermissionGroup> catalogue = {
      {QStringLiteral("Vente"),
       {
           {QStringLiteral("pos"), QStringLiteral("Vente comptoir")},
           {QStringLiteral("pos.discount"), QStringLiteral("Remises avec les points de fidélité")},
           {QStringLiteral("pos.refund"), QStringLiteral("Faire des retours et remboursements")},
           {QStringLiteral("cash_register"), QStringLiteral("Caisse (ouvrir, clôturer, entrées/sorties)")},
           {QStringLiteral("sales_history"), QStringLiteral("Historique des ventes")},
           {QStringLiteral("returns"), QStringLiteral("Liste des retours")},
           {QStringLiteral("menu_orders"), QStringLiteral("Commandes en ligne")},
           {QStringLiteral("event_orders"), QStringLiteral("Commandes clients et événements")},
           {QStringLiteral("rentals"), QStringLiteral("Locations")},
           {QStringLiteral("tables"), QStringLiteral("Tables et service en salle")},
           {QStringLiteral("bippers"), QStringLiteral("Bipper virtuel (lancer, commande prête)")},
       }},
      {QStringLiteral("Catalogue et stock"),
       {
           {QStringLiteral("products"), QStringLiteral("Voir les produits")},
           {QStringLiteral("products.edit"), QStringLiteral("Créer et modifier les produits et les prix")},
           {QStringLiteral("stock"), QStringLiteral("Stock")},
           {QStringLiteral("raw_materials"), QStringLiteral("Matières premières et recettes")},
       }},
      {QStringLiteral("Clients et fournisseurs"),
       {
           {QStringLiteral("customers"), QStringLiteral("Clients")},
           {QStringLiteral("customer_debts"), QStringLiteral("Dettes clients")},
           {QStringLiteral("suppliers"), QStringLiteral("Fournisseurs")},
           {QStringLiteral("supplier_debts"), QStringLiteral("Dettes fournisseurs")},
           {QStringLiteral("debts.manage"), QStringLiteral("Supprimer ou modifier des dettes")},
       }},
      {QStringLiteral("Gestion"),
       {
           {QStringLiteral("dashboard"), QStringLiteral("Tableau de bord")},
           {QStringLiteral("statistics"), QStringLiteral("Statistiques et chiffre d\u2019affaires")},
           {QStringLiteral("expenses"), QStringLiteral("Charges")},
           {QStringLiteral("staff"), QStringLiteral("Employés, salaires et acomptes")},
           {QStringLiteral("zivora"), QStringLiteral("Zivora (tickets QR, avis, annonces)")},
       }},
      {QStringLiteral("Administration"),
       {
           {QStringLiteral("settings"), QStringLiteral("Paramètres du logiciel")},
           {QStringLiteral("users"), QStringLiteral("Utilisateurs et rôles")},
       }},
  };
  return catalogue;
}

// Makes a new list at each call, in catalogue order. No duplicates are filtered out, so a key
// placed in two groups would appear twice.
QStringList PermissionCatalogue::allKeys() {
  QStringList keys;
  for (const PermissionGroup& group : groups()) {
    for (const Permission& permission : group.permissions) keys.append(permission.key);
  }
  return keys;
}

// Every key here also stands in groups(), and none has a dot: the cashier starts with "pos" but
// without "pos.discount" or "pos.refund", and with "products" but without "products.edit".
// RoleRights uses this list only while the cashier role has no row, so a change here does not
// alter a role already stored.
QStringList PermissionCatalogue::cashierDefaults() {
  return {QStringLiteral("pos"),
          QStringLiteral("cash_register"),
          QStringLiteral("sales_history"),
          QStringLiteral("returns"),
          QStringLiteral("menu_orders"),
          QStringLiteral("event_orders"),
          QStringLiteral("rentals"),
          QStringLiteral("tables"),
          QStringLiteral("bippers"),
          QStringLiteral("products"),
          QStringLiteral("stock"),
          QStringLiteral("customers"),
          QStringLiteral("customer_debts"),
          QStringLiteral("dashboard"),
          QStringLiteral("zivora")};
}

}  // namespace zivora
