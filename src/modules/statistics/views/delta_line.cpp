/*
 * Writes the comparison as coloured HTML spans, so the label that shows it must use rich text.
 */
#include "modules/statistics/views/delta_line.h"

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"
#include "modules/statistics/controllers/figure_change.h"
#include "widgets/translated.h"

namespace zivora::app {

QString deltaLine(const FigureChange& change, bool inverted, bool onDark) {
  const QString trailingColour = onDark ? QStringLiteral("rgba(255,255,255,0.75)") : AppColors::secondaryText.name();
  const QString trailing = QStringLiteral("<span style=\"color:%1; font-size:11px;\">%2</span>")
                               .arg(trailingColour, translated(QStringLiteral("vs période préc.")).toHtmlEscaped());
  // Without a percentage there is no direction either: a dash replaces arrow and figure.
  if (!change.percent()) return QStringLiteral("<span style=\"color:%1; font-size:11px;\">— </span>").arg(trailingColour) + trailing;
  const QString colour =
      onDark ? QStringLiteral("#ffffff") : (change.good(inverted) ? AppColors::success : AppColors::error).name();
  // All pieces are inserted in one call, so a percent sign inside one of them is not read as a
  // place marker.
  return QStringLiteral("<span style=\"color:%1; font-weight:700;\">%2 %3</span> %4")
      .arg(colour, change.rising() ? QStringLiteral("▲") : QStringLiteral("▼"), leftToRight(change.figure()), trailing);
}

}  // namespace zivora::app
