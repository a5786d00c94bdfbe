// A table cell drawn as a gauge: a rounded bar filled from the side the screen reads from, with the cell's text after it.
#pragma once

#include "widgets/grounded_delegate.h"

namespace zivora {

// The model gives the filled share (0 to 1) under FractionRole, the bar's colour under Qt::ForegroundRole and the text
// (a percentage, say) under Qt::DisplayRole; a cell without a share is drawn as usual.
class GaugeDelegate : public GroundedDelegate {
  Q_OBJECT

 public:
  static constexpr int FractionRole = Qt::UserRole + 40;

  using GroundedDelegate::GroundedDelegate;

  // Where the bar and its filled part are drawn in a cell of `option`, for a share `fraction`.
  struct Bar {
    QRect track;
    QRect filled;
  };
  static Bar barOf(const QStyleOptionViewItem& option, double fraction);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zivora
