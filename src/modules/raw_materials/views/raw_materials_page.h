// The raw materials screen: four figures, the buying reminder, and the tabs of materials, slips and product recipes.
#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;

namespace zivora {

class FunctionTableModel;
class ListBody;
class StatCard;

namespace app {

class RawMaterialsController;

// Keeps no data of its own: every part repaints from the controller on `changed()`; dialogs that
// answer true have already written, and the controller reloads.
class RawMaterialsPage : public QWidget {
  Q_OBJECT

 public:
  explicit RawMaterialsPage(RawMaterialsController& controller, QWidget* parent = nullptr);
  // The models read this page's members: they go before the members do.
  ~RawMaterialsPage() override;

 private:
  void render();
  void editMaterial(int row);
  void newSlip(const QString& type);
  void editRecipe(int row);
  void count(int row);
  // False, after the error banner, while no material exists.
  bool materialsExist() const;
  QWidget* materialsTab();
  QWidget* slipsTab();
  QWidget* recipesTab();
  QVariant materialCell(int row, int column, int role) const;
  QVariant slipCell(int row, int column, int role) const;
  QVariant recipeCell(int row, int column, int role) const;

  RawMaterialsController& controller_;
  QStackedWidget* body_;
  StatCard* followed_;
  StatCard* lowRed_;
  StatCard* lowGreen_;
  StatCard* value_;
  StatCard* withRecipe_;
  QWidget* banner_;
  QLabel* bannerText_;
  QTabWidget* tabs_;
  QLineEdit* materialSearch_;
  QLineEdit* productSearch_;
  std::unique_ptr<FunctionTableModel> materials_;
  std::unique_ptr<FunctionTableModel> slips_;
  std::unique_ptr<FunctionTableModel> recipes_;
  ListBody* materialsBody_;
  ListBody* slipsBody_;
};

}  // namespace app
}  // namespace zivora
