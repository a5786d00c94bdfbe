// The steps of a combo menu while they are edited: titles, the products offered with their extra prices, and the
// save of the whole menu.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "modules/pos/repositories/combo_menus.h"
#include "modules/catalogue/repositories/combo_step_draft.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

// Steps are named by a key of their own, so that what is typed in one stays with it when another
// is removed. Nothing is checked before saving: the store leaves out steps without title or
// choice.
class ComboEditor : public QObject {
  Q_OBJECT

 public:
  struct Step {
    int key;
    ComboStepDraft draft;
  };

  using Permission = std::function<bool(const QString& key)>;

  ComboEditor(DatabaseService& database, Permission can, Product menu, const std::vector<ComboStep>& steps,
              QObject* parent = nullptr);

  const Product& menu() const { return menu_; }
  const std::vector<Step>& steps() const { return steps_; }
  // The price the menu sells at: the promo price whenever it is set, else the price, else 0.
  double menuPrice() const;
  // The product's name, "…" while the list is unread or when it is not in it.
  QString nameOf(const QString& productId) const;
  // At most 6 products, in the list's order, whose name contains the text (both in lower case)
  // and that the step does not offer yet; none for an empty text.
  std::vector<Product> suggestions(int key, const QString& text) const;

  // Reads the top-level products but the menu, by name.
  void loadProducts();
  void addStep();
  void removeStep(int key);
  void setTitle(int key, const QString& title);
  void addChoice(int key, const QString& productId);
  void removeChoice(int key, int index);
  static inline const QString negativeMenuText =
      QStringLiteral("Supplément refusé : avec lui, le menu pourrait être vendu à %1.");

  // The typed amount, a comma read as the decimal point; 0 when empty or unreadable. An amount
  // with which some choice of the steps would sell the menu below 0 is refused through `failed`
  // and the choice keeps its extra price.
  void setExtra(int key, int index, const QString& typed);
  // Needs "products.edit".
  void save();

 signals:
  // The steps or choices changed (not a title).
  void changed();
  void saved();
  void failed(const QString& title, const QString& message);

 private:
  Step* find(int key);

  DatabaseService& database_;
  Permission can_;
  Product menu_;
  std::vector<Step> steps_;
  int nextKey_ = 0;
  std::vector<Product> products_;
  bool saving_ = false;
};

}  // namespace zivora::app
