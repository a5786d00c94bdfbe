// The form that creates or changes one variant: its picture, name, barcode, price, stock and description.
#pragma once

#include <QDialog>
#include <optional>

#include "modules/products/controllers/product_form.h"
#include "modules/products/views/photo_strip.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zivora::app {

class PhotoCarousel;
class ProductEditor;

// Writes first and closes once the variant is stored; a blank name does nothing, and a failure
// keeps what was typed. The form starts from the variant's exact values.
class VariantFormDialog : public QDialog {
  Q_OBJECT

 public:
  // `variant` is the one to change; none creates one.
  VariantFormDialog(ProductEditor& editor, std::optional<Product> variant, PictureLoader& loader,
                    PhotoStrip::PickImages pick, QWidget* parent = nullptr);

  VariantTexts texts() const;

 private:
  void showImage();
  void pickImage();
  void confirm();

  ProductEditor& editor_;
  std::optional<Product> variant_;
  VariantTexts before_;
  PictureLoader& loader_;
  PhotoStrip::PickImages pick_;
  std::optional<QString> image_;
  QWidget* imageBox_;
  PhotoCarousel* picture_ = nullptr;
  QLineEdit* name_;
  QLineEdit* sku_;
  QLineEdit* price_;
  QLineEdit* stock_;
  QPlainTextEdit* description_;
  QPushButton* confirm_;
};

}  // namespace zivora::app
