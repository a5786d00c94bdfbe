/*
 * Composes a station's ticket as one ESC/POS byte stream: ThermalTicket turns each text into an
 * image, and only the printer commands around the images are written here.
 */
#include "core/printing/kitchen_ticket.h"

#include "core/printing/thermal_ticket.h"
#include "core/utils/left_to_right.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

QByteArray KitchenTicket::build(const QString& header, const QList<KitchenLine>& lines,
                                const QString& stationName, const QString& serviceMode,
                                const QTime& at) {
  QByteArray out("\x1B\x40\x1B\x61\x01", 5);  // initialise, centre
  out.append(ThermalTicket::textRaster(stationName.toUpper(), 24, true));
  out.append(ThermalTicket::textRaster(header, 46, true));
  out.append(ThermalTicket::textRaster(serviceMode + u" · "_s + at.toString(u"HH:mm"_s), 24));
  out.append(ThermalTicket::textRaster(QString(32, u'-'), 22));
  // Each image centres its own text, so the lines stay centred on the paper.
  out.append("\x1B\x61\x00", 3);
  for (const KitchenLine& line : lines) {
    out.append(
        ThermalTicket::textRaster(QString::number(line.quantity) + u" x "_s + isolated(line.name), 34, true));
    // An empty note adds nothing, but a blank line inside a note is kept by split() and goes to
    // textRaster() as three spaces.
    if (!line.note || line.note->isEmpty()) continue;
    for (const QString& noteLine : line.note->split(u'\n')) {
      out.append(ThermalTicket::textRaster(u"   "_s + noteLine, 26));
    }
  }
  // The length is given because the last byte is zero, which would otherwise end the literal
  // early.
  out.append("\x1B\x64\x04\x1D\x56\x00", 6);  // feed four lines, cut
  return out;
}

}  // namespace zivora::printing
