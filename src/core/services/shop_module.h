// One area of the program that a shop switches on or off, as the settings page lists it.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

struct ShopModule {
  // Unique; also the suffix of the setting "feature_<key>".
  QString key;
  // "Vente", "Catalogue et stock", "Clients et fournisseurs" or "Gestion".
  QString group;
  QString description;
  // The navigation entry of the main shell that the module owns, if any.
  std::optional<QString> screen;
  // The French title; without one the title is the translated label of `screen`, else of `key`.
  std::optional<QString> label;
  bool defaultOn = true;
};

}  // namespace zivora
