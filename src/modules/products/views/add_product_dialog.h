// The dialog that creates a product: its general fields, switches and photos.
#pragma once

#include <QDialog>

#include "modules/products/views/photo_strip.h"

class QCheckBox;
class QPushButton;

namespace zivora::app {

class ProductEditor;
class ProductFields;

// Writes first and closes only once the product is stored; a failure shows its error and keeps
// what was typed. A blank name does nothing.
class AddProductDialog : public QDialog {
  Q_OBJECT

 public:
  AddProductDialog(ProductEditor& editor, PictureLoader& loader, PhotoStrip::PickImages pick,
                   QWidget* parent = nullptr);

 private:
  void create();

  ProductEditor& editor_;
  ProductFields* fields_;
  QCheckBox* variable_;
  QCheckBox* activeInPos_;
  PhotoStrip* photos_;
  QPushButton* confirm_;
};

}  // namespace zivora::app
