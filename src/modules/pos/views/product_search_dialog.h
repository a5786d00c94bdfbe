// The till's product search (Ctrl+F2): every product whose name or SKU holds the typed text, also those the grid hides; a row or Enter chooses one.
#pragma once

#include <QDialog>

class QLineEdit;
class QTableView;

namespace zivora::app {

class PosController;
class SearchResultsModel;
class TillCatalogue;

class ProductSearchDialog : public QDialog {
  Q_OBJECT

 public:
  ProductSearchDialog(const PosController& pos, TillCatalogue& catalogue, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  QTableView* results() const { return results_; }

 signals:
  // The product's position in the controller's list of every product; the dialog then closes.
  void chosen(int position);

 private:
  void choose(int row);

  QLineEdit* field_;
  SearchResultsModel* model_;
  QTableView* results_;
};

}  // namespace zivora::app
