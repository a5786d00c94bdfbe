/*
 * Shows the shop's modules as tiles under four group headings and passes each click on a switch to
 * ShopFeatures. The constructor makes the tiles and files them twice: by key in `tiles_` for
 * lookups, and by grid in `groups_` for placing. layOut() puts them in one or two columns and runs
 * again when a resize changes that number. render() sets the switches from ShopFeatures, after a
 * write and at each enabledChanged, so the card keeps no on/off state of its own.
 */
#include "modules/settings/views/business_options_card.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/services/shop_features.h"
#include "modules/settings/views/module_tile.h"
#include "widgets/snackbars.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// The table is built at the first call and kept. A key it lacks gets the "extension" icon, so a
// module added elsewhere still has one.
QString iconOf(const QString& key) {
  static const QHash<QString, QString> icons = {
      {QStringLiteral("pos"), QStringLiteral("point_of_sale")},
      {QStringLiteral("cash_register"), QStringLiteral("account_balance_wallet_outlined")},
      {QStringLiteral("sales_history"), QStringLiteral("history")},
      {QStringLiteral("returns"), QStringLiteral("replay")},
      {QStringLiteral("menu_orders"), QStringLiteral("receipt_long_outlined")},
      {QStringLiteral("rentals"), QStringLiteral("checkroom")},
      {QStringLiteral("event_orders"), QStringLiteral("cake_outlined")},
      {QStringLiteral("restaurant"), QStringLiteral("table_restaurant_outlined")},
      {QStringLiteral("combos"), QStringLiteral("lunch_dining")},
      {QStringLiteral("products"), QStringLiteral("inventory_2")},
      {QStringLiteral("stock"), QStringLiteral("warehouse")},
      {QStringLiteral("recipes"), QStringLiteral("science_outlined")},
      {QStringLiteral("customers"), QStringLiteral("people")},
      {QStringLiteral("customer_debts"), QStringLiteral("receipt")},
      {QStringLiteral("suppliers"), QStringLiteral("business")},
      {QStringLiteral("supplier_debts"), QStringLiteral("receipt_long")},
      {QStringLiteral("dashboard"), QStringLiteral("dashboard")},
      {QStringLiteral("statistics"), QStringLiteral("insights")},
      {QStringLiteral("expenses"), QStringLiteral("receipt_long")},
      {QStringLiteral("staff"), QStringLiteral("badge")},
      {QStringLiteral("zivora"), QStringLiteral("qr_code_2")},
  };
  return icons.value(key, QStringLiteral("extension"));
}

// A module's own label wins and is used as it stands. Otherwise the screen name, or the key when
// there is no screen, goes through translated(), which is why titles are set again when the
// language changes.
QString titleOf(const ShopModule& module) {
  if (module.label) return *module.label;
  return translated(module.screen.value_or(module.key));
}

}  // namespace

BusinessOptionsCard::BusinessOptionsCard(ShopFeatures& features, QWidget* parent)
    : SettingsCard(QStringLiteral("extension"), QStringLiteral("Modules"), {}, parent), features_(features) {
  content()->addWidget(note(QStringLiteral(
      "Activez seulement ce dont votre commerce a besoin : le menu de gauche n’affiche que les modules activés, et les "
      "champs correspondants apparaissent aussitôt. Les paramètres restent toujours accessibles.")));
  // These texts are compared with `module.group` exactly, and their order is the order on the
  // card. A module whose group is not listed here gets no tile.
  const QStringList groups = {QStringLiteral("Vente"), QStringLiteral("Catalogue et stock"),
                              QStringLiteral("Clients et fournisseurs"), QStringLiteral("Gestion")};
  for (const QString& group : groups) {
    auto* heading = new QLabel(group);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    content()->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    std::vector<QFrame*> tiles;
    for (const ShopModule& module : ShopFeatures::modules()) {
      if (module.group != group) continue;
      auto* tile = new ModuleTile(iconOf(module.key), titleOf(module), module.description);
      tile->setObjectName(QStringLiteral("module_") + module.key);
      // `clicked` is not emitted when code sets the check state, so a refresh by render() does not
      // start another write. The key is captured by value because the lambda outlives this loop.
      connect(tile->toggle(), &QCheckBox::clicked, this, [this, key = module.key](bool on) {
        features_.setEnabled(key, on, [this](const std::optional<QString>& failure) {
          if (failure) showError(QStringLiteral("Erreur"), *failure);
          // Runs after success and failure alike, so the switch ends up showing what ShopFeatures
          // holds.
          render();
        });
      });
      tiles_.insert(module.key, tile);
      tiles.push_back(tile);
    }
    content()->addLayout(grid);
    groups_.push_back({grid, std::move(tiles)});
  }
  // `columns_` starts at 0, so this first call passes the equality test in layOut() and gives the
  // tiles their first places.
  layOut(2);
  connect(&features_, &ShopFeatures::enabledChanged, this, &BusinessOptionsCard::render);
  render();
}

// Returns null for a key without a tile; callers must test for it.
QCheckBox* BusinessOptionsCard::moduleSwitch(const QString& key) const {
  const ModuleTile* tile = tiles_.value(key);
  return tile ? tile->toggle() : nullptr;
}

// The limit itself still counts as narrow: 700 gives one column, 701 gives two.
int BusinessOptionsCard::columnsFor(int contentWidth) { return contentWidth > 700 ? 2 : 1; }

void BusinessOptionsCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    for (const ShopModule& module : ShopFeatures::modules()) {
      if (ModuleTile* tile = tiles_.value(module.key)) tile->setTitle(titleOf(module));
    }
  }
  SettingsCard::changeEvent(event);
}

void BusinessOptionsCard::resizeEvent(QResizeEvent* event) {
  SettingsCard::resizeEvent(event);
  const QMargins margins = layout()->contentsMargins();
  // Only the width between the margins counts: a card 740 px wide with margins of 20 px on each
  // side has 700 px left and gets one column.
  layOut(columnsFor(width() - margins.left() - margins.right()));
}

void BusinessOptionsCard::layOut(int columns) {
  // Resize events come in quick succession; the tiles move only when the number of columns
  // changes.
  if (columns == columns_) return;
  columns_ = columns;
  for (const auto& [grid, tiles] : groups_) {
    for (QFrame* tile : tiles) grid->removeWidget(tile);
    for (int place = 0; place < int(tiles.size()); ++place) {
      // Fills row by row: with two columns, place 3 goes to row 1, column 1; with one column, to
      // row 3, column 0.
      grid->addWidget(tiles[size_t(place)], place / columns, place % columns);
    }
    grid->setColumnStretch(0, 1);
    // The grid still has its second column after a change from two to one; without stretch it
    // leaves the extra width to the first.
    grid->setColumnStretch(1, columns == 2 ? 1 : 0);
  }
}

void BusinessOptionsCard::render() {
  for (auto it = tiles_.cbegin(); it != tiles_.cend(); ++it) it.value()->setOn(features_.has(it.key()));
}

}  // namespace zivora::app
