// Which kitchen or bar station prepares which line of an order.
#pragma once

#include <QStringList>
#include <cstddef>
#include <vector>

#include "core/database/schema/tables/kitchen_printers_table.h"
#include "modules/pos/repositories/tab_line.h"

namespace zivora::app {

class KitchenRouting {
 public:
  struct StationLines {
    KitchenPrinter station;
    // Positions in the order, in its order.
    std::vector<std::size_t> lines;
  };

  // A station listing categories takes the lines of those categories; a station listing none
  // takes the lines whose category no station lists (a line without category among them). So a
  // line may go to several stations, or to none when every station lists categories.
  // `stations` in printing order; stations with no line are left out.
  static std::vector<StationLines> route(const std::vector<KitchenPrinter>& stations,
                                         const std::vector<TabLine>& lines);
  // Positions of the lines that no station takes.
  static std::vector<std::size_t> unclaimed(const std::vector<StationLines>& routed, std::size_t lineCount);

  // The station's category ids: the strings of its stored JSON array, in order; an unreadable
  // value gives none, which makes the station take the rest.
  static QStringList categoriesOf(const KitchenPrinter& station);
};

}  // namespace zivora::app
