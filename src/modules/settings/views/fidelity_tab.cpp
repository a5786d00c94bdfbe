/*
 * Edits the loyalty programme: its switch, the tiers that give points for an amount, and the worth
 * of one point. There is no save button: an accepted edit changes the LoyaltyProgramme in memory
 * and is then saved at once. The programme's changed signal runs render(), which rebuilds the tier
 * rows and refreshes the other widgets from it, so the tab keeps no copy of the values. A failed
 * save shows an error, and for the switch it also puts the old value back.
 */
#include "modules/settings/views/fidelity_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/amount_parser.h"
#include "core/utils/real_format.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/marked_row.h"
#include "widgets/snackbars.h"
#include "widgets/synced_text_field.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

// Puts the label in row 0 and the field below it in row 1. The caller chooses the column, which
// leaves column 1 free for the dash between the two amounts.
QLineEdit* numberField(QGridLayout* grid, const QString& text, int column) {
  auto* label = new QLabel(text);
  auto* field = new QLineEdit;
  label->setBuddy(field);
  grid->addWidget(label, 0, column);
  grid->addWidget(field, 1, column);
  return field;
}

}  // namespace

FidelityTab::FidelityTab(LoyaltyProgramme& loyalty, QWidget* parent)
    : SettingsTab(parent),
      loyalty_(loyalty),
      enabled_(new ToggleSwitch(QStringLiteral("Activer le programme"))),
      tiersCard_(new SettingsCard(QStringLiteral("insights"), QStringLiteral("Paliers de points"),
                                  QStringLiteral("Definir les fourchettes de montant et les points gagnes"))),
      tierRows_(new QWidget),
      conversionCard_(new SettingsCard(QStringLiteral("insights"), QStringLiteral("Conversion des points"),
                                       QStringLiteral("Valeur de chaque point pour la reduction"))),
      type_(new QComboBox),
      perPointLabel_(new QLabel),
      perPoint_(new SyncedTextField(QString())),
      info_(new QLabel) {
  auto* programme = new SettingsCard(QStringLiteral("insights"), QStringLiteral("Programme de fidelite"));
  programme->content()->addWidget(enabled_);
  // The programme saves what it holds, so the new value is set before the save and undone if that
  // fails: a failed switch to on sets it back to off and settles with false. `settled` is called
  // in both cases to tell the switch the outcome. The lambdas capture the programme and not the
  // tab, so a save that ends after the tab is closed still has a valid target.
  enabled_->storeWhenFlipped([&loyalty = loyalty_](bool on, const ToggleSwitch::Settled& settled) {
    loyalty.setFidelityEnabled(on);
    loyalty.saveFidelityConfig([&loyalty, on, settled](const std::optional<QString>& failure) {
      if (failure) {
        showError(QStringLiteral("Erreur"), *failure);
        loyalty.setFidelityEnabled(!on);
      }
      settled(!failure);
    });
  });
  column()->addWidget(programme);

  // The layout installs itself on `tierRows_`, which owns it; render() reaches it again through
  // layout().
  new QVBoxLayout(tierRows_);
  tierRows_->layout()->setContentsMargins(0, 0, 0, 0);
  tiersCard_->content()->addWidget(tierRows_);
  auto* form = new QGridLayout;
  min_ = numberField(form, QStringLiteral("Min (DA)"), 0);
  form->addWidget(new QLabel(QStringLiteral("-")), 1, 1);
  max_ = numberField(form, QStringLiteral("Max (DA)"), 2);
  points_ = numberField(form, QStringLiteral("Points"), 3);
  points_->setMaximumWidth(90);
  tiersCard_->content()->addLayout(form);
  auto* add = new QPushButton(QStringLiteral("Ajouter"));
  add->setAccessibleName(add->text());
  connect(add, &QPushButton::clicked, this, &FidelityTab::addTier);
  tiersCard_->content()->addWidget(add, 0, Qt::AlignRight);
  column()->addWidget(tiersCard_);

  auto* typeLabel = new QLabel(QStringLiteral("Type de reduction"));
  typeLabel->setBuddy(type_);
  // The item data carries the value that is stored; the text is for display only, so it can be
  // reworded without touching saved settings.
  type_->addItem(QStringLiteral("% du panier"), FidelityConfig::percent);
  type_->addItem(QStringLiteral("Montant fixe (DA)"), FidelityConfig::amount);
  // `activated` comes only from a choice by the user, so setCurrentIndex() in render() does not
  // cause another save.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    loyalty_.setConversionType(type_->itemData(index).toString());
    store();
  });
  perPointLabel_->setBuddy(perPoint_->lineEdit());
  perPoint_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A value of 0 or below, or one that does not parse, is not stored; the field keeps it.
  connect(perPoint_, &SyncedTextField::changed, this, [this](const QString& text) {
    const std::optional<double> value = parseAmount(text);
    if (!value || *value <= 0) return;
    loyalty_.setPerPoint(*value);
    store();
  });
  conversionCard_->content()->addWidget(typeLabel);
  conversionCard_->content()->addWidget(type_);
  conversionCard_->content()->addWidget(perPointLabel_);
  conversionCard_->content()->addWidget(perPoint_);
  conversionCard_->content()->addLayout(markedRow(QStringLiteral("info_outline"), AppColors::info, info_));
  column()->addWidget(conversionCard_);

  // Connected once all the widgets exist, since render() touches nearly all of them.
  connect(&loyalty_, &LoyaltyProgramme::changed, this, &FidelityTab::render);
  render();
}

void FidelityTab::addTier() {
  const std::optional<double> min = parseAmount(min_->text());
  const std::optional<double> max = parseAmount(max_->text());
  const std::optional<qint64> points = parseWholeNumber(points_->text());
  // All or nothing: if one field does not parse, or the points are 0 or below, no tier is added
  // and the texts stay for correction.
  if (!min || !max || !points || *points <= 0) return;
  // Points go first in the call though they come last on the form: 1000, 5000 and 10 typed from
  // left to right become addTier(10, 1000, 5000).
  loyalty_.addTier(*points, *min, *max);
  store();
  min_->clear();
  max_->clear();
  points_->clear();
}

// Saves the whole programme as it stands in memory, so the edit must be made before this call. The
// callback captures nothing and does not need the tab to be alive.
void FidelityTab::store() {
  loyalty_.saveFidelityConfig([](const std::optional<QString>& failure) {
    if (failure) showError(QStringLiteral("Erreur"), *failure);
  });
}

void FidelityTab::render() {
  const bool on = loyalty_.fidelityEnabled();
  enabled_->setChecked(on);
  // With the programme off both cards are hidden, but their content is still refreshed below and
  // is current when they come back.
  tiersCard_->setVisible(on);
  conversionCard_->setVisible(on);

  // Direct children only: deleting a row also deletes the labels and the button in it, so a list
  // that included those would delete them twice.
  qDeleteAll(tierRows_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  const std::vector<FidelityTier>& tiers = loyalty_.fidelityTiers();
  for (int index = 0; index < int(tiers.size()); ++index) {
    const FidelityTier& tier = tiers[index];
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    auto* texts = new QVBoxLayout;
    // Rounded for display only: a bound of 999.5 reads as 1000, while the programme keeps the
    // exact value.
    texts->addWidget(new QLabel(QStringLiteral("%1 DA  -  %2 DA").arg(std::llround(tier.min)).arg(std::llround(tier.max))));
    auto* points = new QLabel(QString::number(qint64(tier.points)) + QStringLiteral(" points"));
    QPalette accent = points->palette();
    accent.setColor(QPalette::WindowText, AppColors::accent);
    points->setPalette(accent);
    texts->addWidget(points);
    auto* remove = new QToolButton;
    remove->setIcon(AppIcon::icon(QStringLiteral("delete_outline"), AppColors::error, 20));
    remove->setAccessibleName(QStringLiteral("Supprimer le palier"));
    remove->setToolTip(remove->accessibleName());
    remove->setProperty("variant", QStringLiteral("icon"));
    // The index is the tier's place when the row was built. Removing the first of three tiers
    // moves the others down by one, so rows have to be rebuilt after each change to keep their
    // buttons on the right tier.
    connect(remove, &QToolButton::clicked, this, [this, index] {
      loyalty_.removeTier(index);
      store();
    });
    line->addLayout(texts, 1);
    line->addWidget(remove);
    tierRows_->layout()->addWidget(row);
  }

  const bool percent = loyalty_.conversionType() == FidelityConfig::percent;
  // Finds the entry by its stored value. A type that is not in the list gives -1, which leaves the
  // box without a selection.
  type_->setCurrentIndex(type_->findData(loyalty_.conversionType()));
  perPointLabel_->setText(percent ? QStringLiteral("Par point (% de reduction)") : QStringLiteral("Par point (DA)"));
  const QString perPoint = formatReal(loyalty_.perPoint());
  // The field and the sentence below it get the same text, so they cannot show different numbers;
  // only the unit depends on the type.
  perPoint_->setValue(perPoint);
  info_->setText(QStringLiteral("1 point = ") + perPoint + (percent ? QStringLiteral("% du panier") : QStringLiteral("DA")));
}

}  // namespace zivora::app
