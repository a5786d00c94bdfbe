#include "modules/products/controllers/combo_editor.h"

#include <QDebug>
#include <algorithm>

#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/utils/amount_parser.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "modules/catalogue/repositories/combo_repository.h"
#include "modules/products/controllers/product_editor.h"

namespace zivora::app {

namespace {

constexpr int maxSuggestions = 6;

}  // namespace

ComboEditor::ComboEditor(DatabaseService& database, Permission can, Product menu, const std::vector<ComboStep>& steps,
                         QObject* parent)
    : QObject(parent), database_(database), can_(std::move(can)), menu_(std::move(menu)) {
  if (steps.empty()) {
    steps_.push_back({nextKey_++, {QStringLiteral("Plat")}});
    steps_.push_back({nextKey_++, {QStringLiteral("Boisson")}});
    return;
  }
  for (const ComboStep& step : steps) {
    Step edited{nextKey_++, {step.slot.title}};
    for (const ComboChoice& choice : step.choices) edited.draft.options.emplace_back(choice.product.id, choice.option.extraPrice);
    steps_.push_back(std::move(edited));
  }
}

double ComboEditor::menuPrice() const {
  if (menu_.promoPrice) return *menu_.promoPrice;
  return menu_.price.value_or(0);
}

QString ComboEditor::nameOf(const QString& productId) const {
  const auto found = std::find_if(products_.begin(), products_.end(),
                                  [&](const Product& product) { return product.id == productId; });
  return found == products_.end() ? QStringLiteral("…") : found->name;
}

std::vector<Product> ComboEditor::suggestions(int key, const QString& text) const {
  std::vector<Product> found;
  const auto step = std::find_if(steps_.begin(), steps_.end(), [key](const Step& s) { return s.key == key; });
  if (text.isEmpty() || step == steps_.end()) return found;
  const QString wanted = text.toLower();
  for (const Product& product : products_) {
    if (!product.name.toLower().contains(wanted)) continue;
    const auto& options = step->draft.options;
    if (std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == product.id; })) {
      continue;
    }
    found.push_back(product);
    if (static_cast<int>(found.size()) == maxSuggestions) break;
  }
  return found;
}

void ComboEditor::loadProducts() {
  runInBackground(
      this,
      [&database = database_, menuId = menu_.id] {
        std::vector<Product> products = database.getProductsWithoutPictures();
        std::erase_if(products, [&](const Product& product) { return product.id == menuId; });
        // Plain character-code order: capitals before small letters.
        std::stable_sort(products.begin(), products.end(),
                         [](const Product& a, const Product& b) { return a.name < b.name; });
        return products;
      },
      [this](std::vector<Product> products) {
        products_ = std::move(products);
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        emit failed(QStringLiteral("Erreur"),
                    failure.screenText(QStringLiteral("[PRODUCTS] Menu products load failed")));
      });
}

ComboEditor::Step* ComboEditor::find(int key) {
  const auto step = std::find_if(steps_.begin(), steps_.end(), [key](const Step& s) { return s.key == key; });
  return step == steps_.end() ? nullptr : &*step;
}

void ComboEditor::addStep() {
  steps_.push_back({nextKey_++, {QStringLiteral("Dessert")}});
  emit changed();
}

void ComboEditor::removeStep(int key) {
  std::erase_if(steps_, [key](const Step& step) { return step.key == key; });
  emit changed();
}

void ComboEditor::setTitle(int key, const QString& title) {
  if (Step* step = find(key)) step->draft.title = title;
}

void ComboEditor::addChoice(int key, const QString& productId) {
  Step* step = find(key);
  if (!step) return;
  step->draft.options.emplace_back(productId, 0.0);
  emit changed();
}

void ComboEditor::removeChoice(int key, int index) {
  Step* step = find(key);
  if (!step || index < 0 || index >= static_cast<int>(step->draft.options.size())) return;
  step->draft.options.erase(step->draft.options.begin() + index);
  emit changed();
}

void ComboEditor::setExtra(int key, int index, const QString& typed) {
  Step* step = find(key);
  if (!step || index < 0 || index >= static_cast<int>(step->draft.options.size())) return;
  double& extra = step->draft.options[size_t(index)].second;
  const double before = extra;
  extra = parseAmount(typed).value_or(0);
  // The cheapest menu a customer can choose takes the lowest extra of every step.
  qint64 cheapest = centimes(menuPrice());
  for (const Step& each : steps_) {
    qint64 lowest = 0;
    for (const auto& option : each.draft.options) lowest = std::min(lowest, centimes(option.second));
    cheapest += lowest;
  }
  if (cheapest < 0) {
    extra = before;
    emit failed(QStringLiteral("Menu"), negativeMenuText.arg(formatDinars(dinars(cheapest))));
    return;
  }
  emit changed();
}

void ComboEditor::save() {
  if (saving_) return;
  if (!ProductEditor::mayEdit(can_)) {
    emit failed(QStringLiteral("Erreur"), ProductEditor::notAllowedText());
    return;
  }
  saving_ = true;
  std::vector<ComboStepDraft> drafts;
  for (const Step& step : steps_) drafts.push_back(step.draft);
  runInBackground(
      this, [&database = database_, id = menu_.id, drafts] { ComboRepository(database).saveSteps(id, drafts); },
      [this] {
        saving_ = false;
        emit saved();
      },
      [this](const QString& failure) {
        saving_ = false;
        qWarning().noquote() << "[PRODUCTS] Menu save failed: " + clippedText(failure);
        emit failed(QStringLiteral("Erreur"), failure);
      });
}

}  // namespace zivora::app
