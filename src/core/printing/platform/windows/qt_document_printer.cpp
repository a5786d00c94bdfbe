/*
 * Paints one page straight onto a named printer through QPrinter and turns an unknown name, a
 * refused start, a painting error or a failed end into a failed result.
 */
#include "core/printing/platform/windows/qt_document_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <exception>

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

PrintResult QtDocumentPrinter::print(const QString& printerName, const PrintDocument& document) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (info.isNull()) return PrintResult::failed(u"no printer named \""_s + printerName + u"\""_s);
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(document.title);
  printer.setFullPage(true);
  // ExactMatch keeps the given size instead of taking a standard one close to it.
  printer.setPageLayout(QPageLayout(
      QPageSize(document.pageSize, QPageSize::Point, {}, QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return PrintResult::failed(u"printer \""_s + printerName + u"\" refused the document"_s);
  }
  // The document paints in points.
  const double scale = printer.resolution() / 72.0;
  // At 600 dots per inch the scale is 600 / 72 = 8.33, so 72 points cover 600 dots, one inch.
  painter.scale(scale, scale);
  try {
    document.paintPage(painter);
  } catch (const std::exception& error) {
    printer.abort();
    return PrintResult::failed(QString::fromUtf8(error.what()));
  }
  // The painter must end before the state is read, as ending it finishes the job.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return PrintResult::failed(u"printer \""_s + printerName + u"\" did not take the page"_s);
  }
  return PrintResult::printed();
}

}  // namespace zivora::printing
