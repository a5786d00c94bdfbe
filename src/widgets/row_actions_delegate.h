// The "Actions" cell of a table: a row of small icon buttons painted in one cell, each with its tooltip, so that a long list needs no widget per row.
#pragma once

#include <QColor>
#include <functional>
#include <vector>

#include "widgets/grounded_delegate.h"

namespace zivora {

class RowActionsDelegate : public GroundedDelegate {
  Q_OBJECT

 public:
  struct Action {
    QString icon;     // a name of the program's icons
    QString tooltip;  // also what assistive tools read
    QColor color;
    bool labelled = false;  // a small outlined button showing the tooltip beside the icon, for the row's main action
  };
  // `shown(row, index)` tells whether a row offers the action of that index; the shown ones are
  // drawn in the order given from the edge of the cell the row reads from: left to right, right to left in Arabic.
  RowActionsDelegate(std::vector<Action> actions, std::function<bool(int row, int action)> shown,
                     QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 signals:
  // The action of that index was tapped on that row.
  void triggered(int row, int action);

 private:
  // The shown actions of the row with the place each takes in the cell.
  std::vector<std::pair<int, QRect>> layout(const QStyleOptionViewItem& option, int row) const;
  int actionAt(const QStyleOptionViewItem& option, int row, const QPoint& point) const;
  int widthOf(const Action& action, const QFont& font) const;

  std::vector<Action> actions_;
  std::function<bool(int, int)> shown_;
};

}  // namespace zivora
