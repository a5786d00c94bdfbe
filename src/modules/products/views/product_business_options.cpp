/*
 * Shows the product settings that depend on the shop's modules, reading ProductOptions and
 * ShopFeatures afresh at each render. A change in either throws the card away and builds it again;
 * addRestaurantPart and addCombosPart fill card_, so they can run only after render has created
 * it. The switch and the ingredients field hand their values straight to ProductOptions, while the
 * menu is edited in a dialog of its own whose acceptance calls load.
 */
#include "modules/products/views/product_business_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/services/shop_features.h"
#include "modules/products/controllers/combo_editor.h"
#include "modules/products/controllers/product_options.h"
#include "modules/products/views/combo_editor_dialog.h"
#include "modules/products/views/option_card.h"
#include "widgets/app_icon.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

// Writes the ingredients when the field loses the focus, as Enter does.
class IngredientsField : public QLineEdit {
 public:
  // Enter leaves the focus in the field, so the same text can reach saveIngredients twice: on
  // Enter, then when the focus goes.
  IngredientsField(ProductOptions& options, QWidget* parent) : QLineEdit(options.ingredientsText(), parent), options_(options) {
    connect(this, &QLineEdit::returnPressed, this, [this] { options_.saveIngredients(text()); });
  }

 protected:
  // The base class runs first to finish its own focus handling. The event also comes when the
  // whole window loses the focus, not just when another field is chosen.
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    options_.saveIngredients(text());
  }

 private:
  ProductOptions& options_;
};

}  // namespace

ProductBusinessOptions::ProductBusinessOptions(ProductOptions& options, ShopFeatures& features, QWidget* parent)
    : QWidget(parent), options_(options), features_(features) {
  // Needed before the first render, which adds the card through layout().
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  connect(&options_, &ProductOptions::changed, this, &ProductBusinessOptions::render);
  connect(&features_, &ShopFeatures::enabledChanged, this, &ProductBusinessOptions::render);
  render();
}

void ProductBusinessOptions::render() {
  // The card takes its controls with it, as they are its children. The pointer is cleared because
  // render may return without a new card, and the next call would then delete the old one again.
  delete card_;
  card_ = nullptr;
  const std::optional<Product>& product = options_.product();
  const bool restaurant = features_.has(QStringLiteral("restaurant"));
  const bool combos = features_.has(QStringLiteral("combos"));
  const bool shown = product && (restaurant || combos);
  setVisible(shown);
  if (!shown) return;
  card_ = new OptionCard(AppColors::surface, AppColors::border, this);
  layout()->addWidget(card_);
  // The product can be dereferenced here: shown is true only when there is one.
  if (restaurant) addRestaurantPart(*product);
  if (restaurant && combos) {
    auto* divider = new QFrame(card_);
    divider->setFrameShape(QFrame::HLine);
    card_->body()->addWidget(divider);
  }
  if (combos) addCombosPart();
}

void ProductBusinessOptions::addRestaurantPart(const Product& product) {
  QVBoxLayout* body = card_->body();
  auto* extrasRow = new QHBoxLayout;
  auto* extrasTexts = new QVBoxLayout;
  auto* extrasTitle = new QLabel(QStringLiteral("Accepte des suppléments"), card_);
  extrasTitle->setStyleSheet(QStringLiteral("font-weight: 600;"));
  extrasTexts->addWidget(extrasTitle);
  extrasTexts->addWidget(OptionCard::note(QStringLiteral("Fromage, chantilly… proposés à la caisse (liste dans « Tables »)."), card_));
  extrasRow->addLayout(extrasTexts, 1);
  auto* extras = new ToggleSwitch(QString(), card_);
  extras->setAccessibleName(extrasTitle->text());
  // Set before storeWhenFlipped, so that showing the stored value is not taken for a flip.
  extras->setChecked(product.acceptsExtras);
  extrasTitle->setBuddy(extras);
  extrasRow->addWidget(extras);
  body->addLayout(extrasRow);
  // The lambda refers to the options object itself and not to this widget.
  extras->storeWhenFlipped([&options = options_](bool on, const ToggleSwitch::Settled& settled) {
    options.setAcceptsExtras(on, settled);
  });

  auto* ingredientsLabel = new QLabel(QStringLiteral("Ingrédients que le client peut retirer"), card_);
  auto* ingredients = new IngredientsField(options_, card_);
  ingredients->setPlaceholderText(QStringLiteral("oignon, tomate, harissa, mayonnaise"));
  ingredientsLabel->setBuddy(ingredients);
  body->addWidget(ingredientsLabel);
  body->addWidget(OptionCard::note(QStringLiteral("Séparés par des virgules"), card_));
  body->addWidget(ingredients);
}

void ProductBusinessOptions::addCombosPart() {
  const std::vector<ComboStep>& steps = options_.steps();
  auto* row = new QHBoxLayout;
  auto* symbol = new QLabel(card_);
  symbol->setPixmap(AppIcon::pixmap(QStringLiteral("restaurant_menu"), AppColors::primary, 24, devicePixelRatioF()));
  row->addWidget(symbol, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  auto* title = new QLabel(steps.empty() ? QStringLiteral("Ce produit n’est pas un menu")
                                         : QStringLiteral("Menu en %1 étape(s)").arg(steps.size()),
                           card_);
  title->setStyleSheet(QStringLiteral("font-weight: 600;"));
  texts->addWidget(title);
  // Two steps, "Plat" with 3 choices and "Boisson" with 2, give the title "Menu en 2 étape(s)" and
  // the note "Plat (3) · Boisson (2)". Without steps, the title, note and button all switch to
  // their invitation texts.
  QStringList summary;
  for (const ComboStep& step : steps) summary << QStringLiteral("%1 (%2)").arg(step.slot.title).arg(step.choices.size());
  texts->addWidget(OptionCard::note(steps.empty() ? QStringLiteral("Faites-en une formule : plat au choix + boisson + dessert…")
                                           : summary.join(QStringLiteral(" · ")),
                             card_));
  row->addLayout(texts, 1);
  auto* compose = new QPushButton(steps.empty() ? QStringLiteral("Composer un menu") : QStringLiteral("Modifier le menu"),
                                  card_);
  compose->setProperty("variant", QStringLiteral("outlined"));
  compose->setAccessibleName(compose->text());
  row->addWidget(compose, 0, Qt::AlignVCenter);
  card_->body()->addLayout(row);
  connect(compose, &QPushButton::clicked, this, &ProductBusinessOptions::openComboEditor);
}

void ProductBusinessOptions::openComboEditor() {
  std::unique_ptr<ComboEditor> editor = options_.comboEditor();
  // The parent is this widget and not the card: a render while the dialog is open deletes the
  // card, and would take the dialog along.
  auto* dialog = new ComboEditorDialog(*editor, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The unique_ptr owns the editor until the dialog exists; from here the dialog does, and both go
  // together on close.
  editor.release()->setParent(dialog);
  // Accepting has the options read again; this view does not touch the steps itself.
  connect(dialog, &QDialog::accepted, &options_, &ProductOptions::load);
  dialog->open();
}

}  // namespace zivora::app
