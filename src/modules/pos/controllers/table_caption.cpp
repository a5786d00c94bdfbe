/*
 * Words a dining table's caption: "Libre · 4 places" for a free table with four seats, otherwise
 * the open tab's total and the time since it opened.
 */
#include "modules/pos/controllers/table_caption.h"

#include "core/utils/french_formats.h"
#include "modules/pos/controllers/elapsed_time.h"

namespace zivora::app {

QString tableCaption(const DiningTable& table, const std::optional<TabView>& tab, const QDateTime& now) {
  if (!tab) return QStringLiteral("Libre · %1 places").arg(table.seats);
  return formatWholeDinars(tab->total()) + QStringLiteral(" · ") + ElapsedTime::since(tab->tab.openedAt, now);
}

}  // namespace zivora::app
