// The body of a platform tab that lists records: a spinner while they load, the failure in red or the empty text in
// grey, else their cards in a scrolling column.
#pragma once

#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace zivora::app {

struct TabListState {
  bool loading;
  // The failure of the last load; empty after a good one.
  QString error;
  bool empty;
  QString emptyText;
};

// `addCards` adds one card per record to the column, owned by `list`.
QWidget* tabListBody(const TabListState& state, const std::function<void(QVBoxLayout* cards, QWidget* list)>& addCards,
                     QWidget* parent);

}  // namespace zivora::app
