// The till's product side: the linked shop, the search field that also takes the barcode scanner, the category chips and the product grid.
#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace zivora::app {

class AuthController;
class PosController;
class ProductCardDelegate;
class ProductGridModel;
class ProductGridView;
class SettingsController;
class TillCatalogue;

class ProductPanel : public QFrame {
  Q_OBJECT

 public:
  // Without `settings` the cards keep the default look.
  ProductPanel(PosController& pos, const AuthController& auth, TillCatalogue& catalogue,
               const SettingsController* settings, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  ProductGridView* grid() const { return grid_; }
  ProductGridModel* gridModel() const { return model_; }

  // The barcode scanner's and Enter's path: the product whose SKU is the text, or the one product
  // the text leaves, goes into the cart and the field is emptied; otherwise the text stays as the
  // filter. The field takes the focus again either way.
  void scan(const QString& text);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void renderChips();
  void applyLook();

  PosController& pos_;
  const AuthController& auth_;
  const SettingsController* settings_;
  QLabel* shop_;
  QLineEdit* search_;
  QScrollArea* categories_;
  QHBoxLayout* categoryRow_;
  QScrollArea* subcategories_;
  QHBoxLayout* subcategoryRow_;
  QString chipsShown_;
  QStackedWidget* body_;
  ProductGridModel* model_;
  ProductCardDelegate* delegate_;
  ProductGridView* grid_;
  QLabel* emptyText_;
};

}  // namespace zivora::app
