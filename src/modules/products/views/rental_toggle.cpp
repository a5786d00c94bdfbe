/*
 * Builds the hire card and ties it to ProductOptions, which holds the product and takes the
 * writes. The constructor leaves the card hidden, and the first changed signal that finds a
 * product fills it and shows it. From then on data flows the other way: the switch and Enter in
 * the conditions field both pass the switch state and the text together to saveRental.
 */
#include "modules/products/views/rental_toggle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/products/controllers/product_options.h"
#include "modules/products/views/option_card.h"
#include "widgets/app_icon.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

RentalToggle::RentalToggle(ProductOptions& options, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QColor amber = AppColors::warning;
  amber.setAlpha(30);
  auto* card = new OptionCard(amber, AppColors::warning, this);
  layout->addWidget(card);
  auto* row = new QHBoxLayout;
  auto* symbol = new QLabel(card);
  symbol->setPixmap(AppIcon::pixmap(QStringLiteral("calendar"), AppColors::warning, 22, devicePixelRatioF()));
  row->addWidget(symbol);
  auto* title = new QLabel(QStringLiteral("Proposé aussi à la location"), card);
  title->setStyleSheet(QStringLiteral("font-weight: 600;"));
  row->addWidget(title, 1);
  rentable_ = new ToggleSwitch(QString(), card);
  rentable_->setAccessibleName(title->text());
  title->setBuddy(rentable_);
  row->addWidget(rentable_);
  card->body()->addLayout(row);
  conditionsArea_ = new QWidget(card);
  auto* area = new QVBoxLayout(conditionsArea_);
  area->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("Conditions affichées sur Zivora (facultatif)"), conditionsArea_);
  conditions_ = new QLineEdit(conditionsArea_);
  conditions_->setPlaceholderText(QStringLiteral("Ex. à partir de 4 000 DA / jour, caution demandée"));
  label->setBuddy(conditions_);
  area->addWidget(label);
  area->addWidget(conditions_);
  area->addWidget(OptionCard::note(QStringLiteral("Les locations se créent dans « Locations »."), conditionsArea_));
  card->body()->addWidget(conditionsArea_);
  setVisible(false);

  // The conditions show while the switch is on, also when it goes back because its write failed.
  connect(rentable_, &QCheckBox::toggled, conditionsArea_, &QWidget::setVisible);
  // The text is read when the switch flips, so conditions typed but not yet confirmed with Enter
  // go out with it. `settled` is handed on for saveRental to report the outcome to the switch.
  rentable_->storeWhenFlipped([this](bool on, const ToggleSwitch::Settled& settled) {
    options_.saveRental(on, conditions_->text(), settled);
  });
  connect(conditions_, &QLineEdit::returnPressed, this, &RentalToggle::save);
  connect(&options_, &ProductOptions::changed, this, &RentalToggle::render);
}

void RentalToggle::render() {
  const std::optional<Product>& product = options_.product();
  // changed can arrive before there is a product; loaded_ then stays false, so a later signal can
  // still fill the card.
  if (!product || loaded_) return;
  // Read once: later reloads of the other cards keep what is typed here.
  loaded_ = true;
  rentable_->setChecked(product->isRentable);
  conditions_->setText(product->rentalNote.value_or(QString()));
  // Set by hand because toggled fires on a change of state alone: a product not for hire leaves
  // the unchecked switch as it was, and the conditions would stay visible.
  conditionsArea_->setVisible(product->isRentable);
  setVisible(true);
}

void RentalToggle::save() { options_.saveRental(rentable_->isChecked(), conditions_->text()); }

}  // namespace zivora::app
