/*
 * Names an open bill and adds up its lines.
 */
#include "modules/pos/repositories/tab_view.h"

#include "core/database/centimes.h"

namespace zivora::app {

QString TabView::titleOf(const QString& consumptionType, const std::optional<QString>& tableName,
                         const std::optional<QString>& pagerNumber) {
  // Any other consumption type is titled as eating in, where a pager number is ignored.
  if (consumptionType == QLatin1String("takeaway")) {
    QString title = takeawayTitle;
    if (pagerNumber && !pagerNumber->isEmpty()) title += QStringLiteral(" · bipeur ") + *pagerNumber;
    return title;
  }
  return tableName.value_or(eatInTitle);
}

double TabView::total() const {
  qint64 sum = 0;
  // Each price becomes whole centimes before it is multiplied, so rounding errors do not build up:
  // 3 × 19.99 is 3 × 1999 = 5997, or 59.97.
  for (const TableTabItem& item : items) sum += centimes(item.unitPrice) * item.quantity;
  return dinars(sum);
}

QString TabView::title() const { return titleOf(tab.consumptionType, tab.diningTable, tab.pagerNumber); }

}  // namespace zivora::app
