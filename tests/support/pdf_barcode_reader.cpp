/*
 * Writes the PDF to a temporary folder, has pdftoppm render it there in gray, and gives the pixels
 * to ZXing. A file or rendering problem fails the test; an unreadable barcode only gives none,
 * leaving the verdict to the caller.
 */
#include "support/pdf_barcode_reader.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace zivora::printing::test {

std::optional<QString> readPdfBarcode(const QByteArray& pdf, int dotsPerInch) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("label.pdf")));
  if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
    ADD_FAILURE() << "the PDF cannot be written for rendering";
    return std::nullopt;
  }
  // Flushes the buffered bytes, so that pdftoppm reads the whole file.
  file.close();
  QProcess pdftoppm;
  // With -singlefile the output is page.pgm, without a page number, the name loaded below.
  pdftoppm.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
                  QStringLiteral("-singlefile"), file.fileName(), folder.filePath(QStringLiteral("page"))});
  if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) {
    ADD_FAILURE() << "pdftoppm (poppler-utils, installed by scripts/setup.sh) did not render the "
                     "label: "
                  << pdftoppm.errorString().toStdString() << ' '
                  << pdftoppm.readAllStandardError().toStdString();
    return std::nullopt;
  }
  const QImage page =
      QImage(folder.filePath(QStringLiteral("page.pgm"))).convertToFormat(QImage::Format_Grayscale8);
  if (page.isNull()) {
    ADD_FAILURE() << "pdftoppm wrote no page";
    return std::nullopt;
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128);
  // QImage pads each row to a multiple of four bytes, so the row length is passed apart from the
  // width: 805 pixels take 808 bytes.
  const ZXing::Result result = ZXing::ReadBarcode(
      {page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum, int(page.bytesPerLine())},
      hints);
  if (!result.isValid()) return std::nullopt;
  return QString::fromStdWString(result.text());
}

}  // namespace zivora::printing::test
