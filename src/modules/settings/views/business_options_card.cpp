#include "modules/settings/views/business_options_card.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/services/shop_features.h"
#include "widgets/app_icon.h"
#include "widgets/snackbars.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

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
      auto* tile = new QFrame;
      tile->setProperty("card", true);
      tile->setObjectName(QStringLiteral("module_") + module.key);
      auto* row = new QGridLayout(tile);
      auto* icon = new QLabel;
      icon->setPixmap(AppIcon::pixmap(iconOf(module.key), AppColors::primary, 24, devicePixelRatioF()));
      auto* toggle = new QCheckBox(titleOf(module));
      QFont titleFont = toggle->font();
      titleFont.setBold(true);
      toggle->setFont(titleFont);
      toggle->setAccessibleName(titleOf(module));
      row->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
      row->addWidget(toggle, 0, 1);
      row->addWidget(note(module.description), 1, 1);
      row->setColumnStretch(1, 1);
      connect(toggle, &QCheckBox::clicked, this, [this, key = module.key](bool on) {
        features_.setEnabled(key, on, [this](const std::optional<QString>& failure) {
          if (failure) showError(QStringLiteral("Erreur"), *failure);
          render();
        });
      });
      switches_.insert(module.key, toggle);
      tiles.push_back(tile);
    }
    content()->addLayout(grid);
    groups_.push_back({grid, std::move(tiles)});
  }
  layOut(2);
  connect(&features_, &ShopFeatures::enabledChanged, this, &BusinessOptionsCard::render);
  render();
}

int BusinessOptionsCard::columnsFor(int contentWidth) { return contentWidth > 700 ? 2 : 1; }

void BusinessOptionsCard::resizeEvent(QResizeEvent* event) {
  SettingsCard::resizeEvent(event);
  const QMargins margins = layout()->contentsMargins();
  layOut(columnsFor(width() - margins.left() - margins.right()));
}

void BusinessOptionsCard::layOut(int columns) {
  if (columns == columns_) return;
  columns_ = columns;
  for (const auto& [grid, tiles] : groups_) {
    for (QFrame* tile : tiles) grid->removeWidget(tile);
    for (int place = 0; place < int(tiles.size()); ++place) {
      grid->addWidget(tiles[size_t(place)], place / columns, place % columns);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, columns == 2 ? 1 : 0);
  }
}

void BusinessOptionsCard::render() {
  for (auto it = switches_.cbegin(); it != switches_.cend(); ++it) it.value()->setChecked(features_.has(it.key()));
}

}  // namespace zivora::app
