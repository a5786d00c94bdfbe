/*
 * Shows the shop category and subcategory of a product in two combo boxes and passes each choice
 * to the CategoryPicker. The widgets hold no state of their own: a choice or a new name goes to
 * the picker, and its changed signal makes render refill both lists from it. New names are asked
 * in a NameDialog, whose answer goes to the picker as well.
 */
#include "modules/products/views/category_picker_card.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/products/controllers/category_picker.h"
#include "modules/products/views/name_dialog.h"
#include "modules/products/views/option_card.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

QPushButton* newButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(AppIcon::icon(QStringLiteral("add_circle_outline"), AppColors::primary), text, parent);
  button->setProperty("variant", QStringLiteral("text"));
  button->setAccessibleName(text);
  return button;
}

}  // namespace

CategoryPickerCard::CategoryPickerCard(CategoryPicker& picker, QWidget* parent)
    : QWidget(parent), picker_(picker) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new OptionCard(AppColors::surface, AppColors::border, this);
  layout->addWidget(card);
  auto* title = new QLabel(QStringLiteral("Catégorie et sous-catégorie"), card);
  title->setStyleSheet(QStringLiteral("font-weight: 600;"));
  card->body()->addWidget(title);
  auto* row = new QGridLayout;
  categories_ = new QComboBox(card);
  subcategories_ = new QComboBox(card);
  auto* categoryLabel = new QLabel(QStringLiteral("Catégorie"), card);
  categoryLabel->setBuddy(categories_);
  auto* subcategoryLabel = new QLabel(QStringLiteral("Sous-catégorie"), card);
  subcategoryLabel->setBuddy(subcategories_);
  newCategory_ = newButton(QStringLiteral("Nouvelle catégorie"), card);
  newSubcategory_ = newButton(QStringLiteral("Nouvelle sous-catégorie"), card);
  row->addWidget(categoryLabel, 0, 0);
  row->addWidget(categories_, 1, 0);
  row->addWidget(newCategory_, 2, 0, Qt::AlignLeft);
  row->addWidget(subcategoryLabel, 0, 1);
  row->addWidget(subcategories_, 1, 1);
  row->addWidget(newSubcategory_, 2, 1, Qt::AlignLeft);
  card->body()->addLayout(row);
  none_ = OptionCard::note(
      QStringLiteral("Les catégories Zivora arrivent avec la synchronisation (Paramètres › Compte Zivora)."), card);
  card->body()->addWidget(none_);
  // Hidden from the start; render shows the card once the picker reports that it is loaded, so
  // nothing appears before the first changed signal.
  setVisible(false);

  // QComboBox emits activated only when the user picks an entry, so the selections that render
  // sets do not come back as choices.
  connect(categories_, &QComboBox::activated, this,
          [this](int index) { picker_.chooseCategory(categories_->itemData(index).toString()); });
  connect(subcategories_, &QComboBox::activated, this, [this](int index) {
    const QVariant id = subcategories_->itemData(index);
    // The entry "Aucune" is added without data, so its null variant becomes nullopt, which means
    // no subcategory; the other entries carry their id.
    picker_.chooseSubcategory(id.isNull() ? std::nullopt : std::optional(id.toString()));
  });
  connect(newCategory_, &QPushButton::clicked, this,
          [this] { ask(QStringLiteral("Nouvelle catégorie"), QStringLiteral("Nom"), false); });
  connect(newSubcategory_, &QPushButton::clicked, this,
          [this] { ask(QStringLiteral("Nouvelle sous-catégorie"), QStringLiteral("Nom (ex. Robes de soirée)"), true); });
  connect(&picker_, &CategoryPicker::changed, this, &CategoryPickerCard::render);
}

void CategoryPickerCard::render() {
  setVisible(picker_.isLoaded());
  // The blockers silence both boxes while they are emptied and refilled, and lift at the end of
  // the method.
  const QSignalBlocker blockCategories(categories_);
  const QSignalBlocker blockSubcategories(subcategories_);
  categories_->clear();
  for (const ShopCategory& category : picker_.categories()) categories_->addItem(category.name, category.id);
  // A combo box selects its first entry by itself when it is filled from empty. Without the
  // explicit -1, a product with no category would look as if it had the first one.
  categories_->setCurrentIndex(picker_.category() ? categories_->findData(*picker_.category()) : -1);
  subcategories_->clear();
  subcategories_->addItem(QStringLiteral("Aucune"));
  for (const ShopSubcategory& sub : picker_.subcategories()) subcategories_->addItem(sub.name, sub.id);
  // Index 0 is "Aucune", added ahead of the real subcategories. An id that is not in the list
  // gives -1 from findData and leaves the box without a selection.
  subcategories_->setCurrentIndex(picker_.subcategory() ? subcategories_->findData(*picker_.subcategory()) : 0);
  // A subcategory needs a category to belong to, so both choosing and creating one wait until a
  // category is set.
  subcategories_->setEnabled(picker_.category().has_value());
  newSubcategory_->setEnabled(picker_.category().has_value());
  newCategory_->setVisible(picker_.canCreateCategory());
  none_->setVisible(picker_.categories().empty());
}

// Opens the name dialog without blocking and returns at once; the name arrives later through the
// named signal. The flag is copied into the handler and decides which of the two creations the
// picker runs. The dialog deletes itself on closing, so no pointer to it is kept.
void CategoryPickerCard::ask(const QString& title, const QString& label, bool subcategory) {
  auto* dialog = new NameDialog(title, label, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &NameDialog::named, this, [this, subcategory](const QString& name) {
    if (subcategory) {
      picker_.createSubcategory(name);
    } else {
      picker_.createCategory(name);
    }
  });
  dialog->open();
}

}  // namespace zivora::app
