#include "modules/products/views/product_business_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/services/shop_features.h"
#include "modules/products/controllers/product_options.h"
#include "modules/products/views/option_card.h"

namespace zivora::app {

namespace {

QLabel* smallGrey(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  return label;
}

// Writes the ingredients when the field loses the focus, as Enter does.
class IngredientsField : public QLineEdit {
 public:
  IngredientsField(ProductOptions& options, QWidget* parent) : QLineEdit(options.ingredientsText(), parent), options_(options) {
    connect(this, &QLineEdit::returnPressed, this, [this] { options_.saveIngredients(text()); });
  }

 protected:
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
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  connect(&options_, &ProductOptions::changed, this, &ProductBusinessOptions::render);
  connect(&features_, &ShopFeatures::enabledChanged, this, &ProductBusinessOptions::render);
  render();
}

void ProductBusinessOptions::render() {
  delete card_;
  card_ = nullptr;
  const std::optional<Product>& product = options_.product();
  const bool restaurant = features_.has(QStringLiteral("restaurant"));
  setVisible(product && restaurant);
  if (!product || !restaurant) return;
  card_ = new OptionCard(AppColors::surface, AppColors::border, this);
  layout()->addWidget(card_);
  QVBoxLayout* body = card_->body();
  auto* extrasRow = new QHBoxLayout;
  auto* extrasTexts = new QVBoxLayout;
  auto* extrasTitle = new QLabel(QStringLiteral("Accepte des suppléments"), card_);
  extrasTitle->setStyleSheet(QStringLiteral("font-weight: 600;"));
  extrasTexts->addWidget(extrasTitle);
  extrasTexts->addWidget(smallGrey(QStringLiteral("Fromage, chantilly… proposés à la caisse (liste dans « Tables »)."), card_));
  extrasRow->addLayout(extrasTexts, 1);
  auto* extras = new QCheckBox(card_);
  extras->setProperty("variant", QStringLiteral("switch"));
  extras->setAccessibleName(extrasTitle->text());
  extras->setChecked(product->acceptsExtras);
  extrasTitle->setBuddy(extras);
  extrasRow->addWidget(extras);
  body->addLayout(extrasRow);
  connect(extras, &QCheckBox::clicked, &options_, &ProductOptions::setAcceptsExtras);

  auto* ingredientsLabel = new QLabel(QStringLiteral("Ingrédients que le client peut retirer"), card_);
  auto* ingredients = new IngredientsField(options_, card_);
  ingredients->setPlaceholderText(QStringLiteral("oignon, tomate, harissa, mayonnaise"));
  ingredientsLabel->setBuddy(ingredients);
  body->addWidget(ingredientsLabel);
  body->addWidget(smallGrey(QStringLiteral("Séparés par des virgules"), card_));
  body->addWidget(ingredients);
}

}  // namespace zivora::app
