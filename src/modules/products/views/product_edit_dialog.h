// The dialog that edits one product: its general fields and cards, its photos and its variants.
#pragma once

#include <QDialog>

#include "modules/products/views/photo_strip.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace zivora {
class ShopFeatures;
}

namespace zivora::app {

class CategoryPicker;
class ProductEditor;
class ProductFields;
class ProductOptions;

// "Enregistrer" writes the changed fields, the photos and the variants switch, and closes once
// they are stored; a failure keeps the dialog open with what was typed. The till switch, the cards
// and the variants write at once, and "Annuler" does not undo them.
class ProductEditDialog : public QDialog {
  Q_OBJECT

 public:
  ProductEditDialog(ProductEditor& editor, ProductOptions& options, CategoryPicker& categories, ShopFeatures& features,
                    bool canEdit, PictureLoader& loader, PhotoStrip::PickImages pick, QWidget* parent = nullptr);

 protected:
  // Enter never saves the dialog: the rental conditions and the ingredients take Enter as their own.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void save();
  void variableChanged();

  ProductEditor& editor_;
  QTabWidget* tabs_;
  ProductFields* fields_;
  QCheckBox* variable_;
  QCheckBox* activeInPos_;
  PhotoStrip* photos_;
  QWidget* variants_;
  QPushButton* confirm_;
};

}  // namespace zivora::app
