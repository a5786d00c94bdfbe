/*
 * Matches order lines to kitchen stations by category, handling lines by position so that a caller
 * can trace each one back to its order. route() picks the lines of each station, and unclaimed()
 * takes that result and gives the positions left over.
 */
#include "modules/tables/repositories/kitchen_routing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace zivora::app {

std::vector<KitchenRouting::StationLines> KitchenRouting::route(const std::vector<KitchenPrinter>& stations,
                                                                const std::vector<TabLine>& lines) {
  std::vector<QStringList> categories;
  QSet<QString> claimed;
  // Claims are gathered from all stations first, since a station without categories must also
  // leave out those listed by stations after it.
  for (const KitchenPrinter& station : stations) {
    categories.push_back(categoriesOf(station));
    for (const QString& id : categories.back()) claimed.insert(id);
  }
  std::vector<StationLines> routed;
  for (std::size_t s = 0; s < stations.size(); ++s) {
    StationLines station{.station = stations[s], .lines = {}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::optional<QString>& category = lines[i].category;
      // With Grill listing a and Bar listing nothing, a line of category a goes to Grill only; one
      // of b or without category goes to Bar.
      const bool takes = categories[s].isEmpty() ? !(category && claimed.contains(*category))
                                                 : category && categories[s].contains(*category);
      if (takes) station.lines.push_back(i);
    }
    if (!station.lines.empty()) routed.push_back(std::move(station));
  }
  return routed;
}

// `lineCount` must be the size of the `lines` given to route(), as the positions index `taken`
// directly.
std::vector<std::size_t> KitchenRouting::unclaimed(const std::vector<StationLines>& routed, std::size_t lineCount) {
  std::vector<bool> taken(lineCount, false);
  for (const StationLines& station : routed) {
    for (std::size_t line : station.lines) taken[line] = true;
  }
  std::vector<std::size_t> left;
  for (std::size_t i = 0; i < lineCount; ++i) {
    if (!taken[i]) left.push_back(i);
  }
  return left;
}

QStringList KitchenRouting::categoriesOf(const KitchenPrinter& station) {
  QStringList ids;
  for (const QJsonValue value : QJsonDocument::fromJson(station.categoryIds.toUtf8()).array()) {
    if (value.isString()) ids << value.toString();
  }
  return ids;
}

}  // namespace zivora::app
