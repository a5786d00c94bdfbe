// The stock screen: three tabs on the left (all products, low stock, movements) and the list of the chosen one.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace zivora {

class FunctionTableModel;
class ListBody;

namespace app {

class StockController;

// Keeps only the chosen tab: every list repaints from the controller on `changed()`.
class StockPage : public QWidget {
  Q_OBJECT

 public:
  explicit StockPage(StockController& controller, QWidget* parent = nullptr);
  // The models read this page's members: they go before the members do.
  ~StockPage() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Sets every looked-up text again, in the language in use.
  void retranslate();
  void select(int tab);
  void render();
  void openArrival(int row);
  // `empty` is the list's empty face, none for a list that shows its empty table.
  QWidget* panel(FunctionTableModel* model, QLabel* empty);
  QVariant productCell(int row, int column, int role) const;
  QVariant lowCell(int row, int column, int role) const;
  QVariant movementCell(int row, int column, int role) const;

  StockController& controller_;
  std::array<QPushButton*, 3> tabs_{};
  std::array<std::unique_ptr<FunctionTableModel>, 3> models_;
  std::array<QLabel*, 3> emptyTexts_{};
  std::array<ListBody*, 3> bodies_{};
  QStackedWidget* panels_;
};

}  // namespace app
}  // namespace zivora
