// A page document to print or save as PDF: the size of its pages and how one page is painted.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace zivora::printing {

struct PrintDocument {
  // The job's name in the printer's queue.
  QString title;
  // Page size in PDF points (1/72 inch), portrait as given.
  QSizeF pageSize;
  // Paints one page in points, origin at the page's top-left corner. May throw; the caller reports
  // the failure.
  std::function<void(QPainter&)> paintPage;

  // The document as a one-page PDF file.
  QByteArray toPdf() const;
};

}  // namespace zivora::printing
