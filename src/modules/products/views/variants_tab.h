// The variants tab of the product edit dialog: the product's variants as cards, with their creation, change and
// deletion.
#pragma once

#include <QWidget>

#include "core/database/schema/tables/products_table.h"
#include "modules/products/views/photo_strip.h"

class QVBoxLayout;

namespace zivora::app {

class ProductEditor;

// Every operation writes at once, whatever the edit dialog's buttons do later.
class VariantsTab : public QWidget {
  Q_OBJECT

 public:
  VariantsTab(ProductEditor& editor, bool canEdit, PictureLoader& loader, PhotoStrip::PickImages pick,
              QWidget* parent = nullptr);

 private:
  void render();
  void openForm(const std::optional<Product>& variant);
  void confirmDelete(const Product& variant);

  ProductEditor& editor_;
  bool canEdit_;
  PictureLoader& loader_;
  PhotoStrip::PickImages pick_;
  QWidget* list_;
};

}  // namespace zivora::app
