// The till's answers to the questions asked while a product is added: the variant, combo and extras dialogs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "modules/pos/controllers/item_prompts.h"

namespace zivora::app {

class ComboMenus;

// Opens each dialog over `window` without blocking, and answers when it closes.
class TillItemPrompts : public QObject, public ItemPrompts {
  Q_OBJECT

 public:
  // Without `combos`, no combo menu has steps to ask.
  TillItemPrompts(QWidget* window, ComboMenus* combos, QObject* parent = nullptr);

  void chooseVariant(const Product& product, const std::vector<Product>& variants,
                     std::function<void(std::optional<Product>)> answer) override;
  void pickCombo(const Product& product, std::function<void(std::optional<ItemCustomization>)> answer) override;
  void pickExtras(const Product& product, const std::vector<ProductExtra>& extras, const QStringList& ingredients,
                  std::function<void(ItemCustomization)> answer) override;

 private:
  QPointer<QWidget> window_;
  ComboMenus* combos_;
};

}  // namespace zivora::app
