// The rows of the till's product search: the products whose name or SKU holds the typed text, with their thumbnail, SKU and price.
#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace zivora::app {

class PosController;
class TillCatalogue;

// Two columns: the name over the SKU ("-" without one) with the thumbnail, and the price. Holds
// only positions in the controller's list of every product.
class SearchResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SearchResultsModel(const PosController& pos, TillCatalogue& catalogue, QObject* parent = nullptr);

  // Every product, also those the till's grid hides, whose lower-cased name or SKU holds the
  // lower-cased text as typed; none while the trimmed text has fewer than 2 characters.
  void search(const QString& text);
  // The position in the controller's list of the product of that row, -1 for none.
  int positionAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const PosController& pos_;
  TillCatalogue& catalogue_;
  std::vector<int> found_;
};

}  // namespace zivora::app
