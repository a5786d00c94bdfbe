// The card of the product edit dialog that chooses the product's shop category and subcategory.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zivora::app {

class CategoryPicker;

// Shows nothing until the first read; every choice is written at once.
class CategoryPickerCard : public QWidget {
  Q_OBJECT

 public:
  explicit CategoryPickerCard(CategoryPicker& picker, QWidget* parent = nullptr);

 private:
  void render();
  void ask(const QString& title, const QString& label, bool subcategory);

  CategoryPicker& picker_;
  QComboBox* categories_;
  QComboBox* subcategories_;
  QPushButton* newCategory_;
  QPushButton* newSubcategory_;
  QLabel* none_;
};

}  // namespace zivora::app
