#include "core/printing/print_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace zivora::printing {

QByteArray PrintDocument::toPdf() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zivora Pro"));
    // One device unit per point, and no device margins: the painter lays out the whole page.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point, {}, QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("the PDF page cannot be painted");
    paintPage(painter);
    painter.end();
  }
  return bytes;
}

}  // namespace zivora::printing
