#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

QString TabView::titleOf(const QString& consumptionType, const std::optional<QString>& tableName,
                         const std::optional<QString>& pagerNumber) {
  if (consumptionType == QLatin1String("takeaway")) {
    QString title = takeawayTitle;
    if (pagerNumber && !pagerNumber->isEmpty()) title += QStringLiteral(" · bipeur ") + *pagerNumber;
    return title;
  }
  return tableName.value_or(eatInTitle);
}

QString TabView::title() const { return titleOf(tab.consumptionType, tab.diningTable, tab.pagerNumber); }

double TabView::total() const {
  double total = 0;
  for (const TableTabItem& item : items) total += item.unitPrice * double(item.quantity);
  return total;
}

}  // namespace zivora::app
