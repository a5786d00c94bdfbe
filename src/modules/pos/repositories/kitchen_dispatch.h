// What the kitchen stations took of an order sent to them, so that the till keeps what did not reach them.
#pragma once

#include <QStringList>
#include <cstddef>
#include <vector>

namespace zivora::app {

struct KitchenDispatch {
  // Stations whose ticket the printer took.
  int printed = 0;
  // Names of the stations whose printer refused the ticket or did not answer, in printing order.
  QStringList failedStations{};
  // Positions, in the lines sent, of those that no station prepares.
  std::vector<std::size_t> unclaimed{};
  // Positions of the lines that did not reach every station meant for them: the unclaimed ones
  // and those of a failed station. They are still to be sent.
  std::vector<std::size_t> unsent{};

  bool complete() const { return unsent.empty(); }
};

}  // namespace zivora::app
