// A read-only table model whose rows and cells come from functions over a list the screen keeps, reset when that list changes.
// A page holds its models as members (std::unique_ptr, no QObject parent) so that they go before its widgets: a page
// destroyed while it is a window hides its lists, and a list laid out then would read rows through the half-destroyed page.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace zivora {

class FunctionTableModel : public QAbstractTableModel {
 public:
  using Cell = std::function<QVariant(int row, int column, int role)>;
  FunctionTableModel(QStringList headers, std::function<int()> rows, Cell cell, QObject* parent = nullptr);

  // The list behind the functions changed: the views read every row again.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList headers_;
  std::function<int()> rows_;
  Cell cell_;
};

}  // namespace zivora
