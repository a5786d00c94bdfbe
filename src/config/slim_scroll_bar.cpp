/*
 * Builds the style-sheet text for one orientation's scroll bar by filling a single numbered
 * template with sizes and colours.
 */
#include "config/slim_scroll_bar.h"

namespace zivora {

QString slimScrollBarStyle(Qt::Orientation orientation, int thickness, const QColor& track, const QColor& handle) {
  const bool vertical = orientation == Qt::Vertical;
  const QString bar = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
  const QString across = vertical ? QStringLiteral("width") : QStringLiteral("height");
  const QString along = vertical ? QStringLiteral("height") : QStringLiteral("width");
  const auto rgba = [](const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
  };
  // Each arg() call fills the lowest-numbered markers still left, so the calls must keep the order
  // %1 to %7. The radius is an integer half: a thickness of 9 gives 4px. Zero-length line buttons
  // remove the arrows.
  return QStringLiteral(
             "QScrollBar:%1 { %2: %3px; background: %4; border-radius: %5px; margin: 0; }"
             "QScrollBar::handle:%1 { background: %6; border-radius: %5px; min-%7: 32px; }"
             "QScrollBar::add-line:%1, QScrollBar::sub-line:%1 { %7: 0; }"
             "QScrollBar::add-page:%1, QScrollBar::sub-page:%1 { background: transparent; }")
      .arg(bar, across)
      .arg(thickness)
      .arg(rgba(track))
      .arg(thickness / 2)
      .arg(rgba(handle), along);
}

}  // namespace zivora
