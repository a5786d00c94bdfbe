// A table model over a list that grows one page at a time as its view scrolls, so that a long list opens without
// being read whole.
#pragma once

#include <QAbstractTableModel>
#include <exception>
#include <functional>
#include <iterator>
#include <vector>

#include "core/utils/background_failure.h"

namespace zivora {

// The part every paged table shares: whether more pages remain, and the report of a page that
// could not be read.
class PagedTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int pageSize = 200;

  using QAbstractTableModel::QAbstractTableModel;

  bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && !complete_; }

 signals:
  // A page after the first could not be read; the rows already shown stay and no more are asked.
  void pageFailed(const zivora::BackgroundFailure& failure);

 protected:
  bool complete_ = true;
};

// Holds the rows read so far. `next(last)` reads at most pageSize rows after `last` (from the
// start when null), in the list's order.
template <typename Row>
class PagedRows : public PagedTableModel {
 public:
  using PageReader = std::function<std::vector<Row>(const Row* last)>;

  using PagedTableModel::PagedTableModel;

  // Shows a first page and keeps the reader for the pages after it.
  void reset(std::vector<Row> firstPage, PageReader next) {
    beginResetModel();
    complete_ = firstPage.size() < static_cast<size_t>(pageSize);
    rows_ = std::move(firstPage);
    next_ = std::move(next);
    endResetModel();
  }

  const Row* row(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size()) ? &rows_[index] : nullptr;
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  void fetchMore(const QModelIndex& parent) override {
    if (!canFetchMore(parent) || !next_) return;
    std::vector<Row> page;
    try {
      page = next_(rows_.empty() ? nullptr : &rows_.back());
    } catch (...) {
      complete_ = true;
      emit pageFailed(BackgroundFailure(std::current_exception()));
      return;
    }
    complete_ = page.size() < static_cast<size_t>(pageSize);
    if (page.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    std::move(page.begin(), page.end(), std::back_inserter(rows_));
    endInsertRows();
  }

 private:
  std::vector<Row> rows_;
  PageReader next_;
};

}  // namespace zivora
