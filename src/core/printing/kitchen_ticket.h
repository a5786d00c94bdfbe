// The ticket a preparation station (kitchen, bar ...) prints for the lines of an order it makes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>

#include "core/printing/kitchen_line.h"

namespace zivora::printing {

class KitchenTicket {
 public:
  // Raster images only: the station in capitals, the header ("BIPEUR 12", "A EMPORTER #42",
  // "TERRASSE 3" ...) in large type, the service mode with the time `at`, a rule, then each line
  // as its quantity, " x " and name, with its note's lines indented beneath; a feed and a cut.
  static QByteArray build(const QString& header, const QList<KitchenLine>& lines,
                          const QString& stationName, const QString& serviceMode,
                          const QTime& at = QTime::currentTime());
};

}  // namespace zivora::printing
