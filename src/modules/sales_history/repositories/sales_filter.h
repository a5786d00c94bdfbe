// Which completed sales the history lists: a search, or a range, narrowed to one seller or not.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zivora::app {

// Where a page of the history, newest first, starts after: the last sale of the page before.
struct SalesCursor {
  QDateTime soldAt;
  QString id;
};

struct SalesFilter {
  // Non-empty: the search in force, which ignores the range.
  QString search;
  // Included; none means no lower bound.
  std::optional<QDateTime> from;
  // Excluded; none means no upper bound.
  std::optional<QDateTime> until;
  // A seller's name matched exactly; none means every seller.
  std::optional<QString> seller;
  // Included: the newest sale the list showed when it was read; none means no bound. Sales
  // recorded since come after it.
  std::optional<SalesCursor> newest;
};

}  // namespace zivora::app
