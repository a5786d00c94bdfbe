// Reads back the Code 128 barcode of a PDF page as a scanner would see it on paper: the page is
// rendered by poppler's pdftoppm at the label printer's resolution and decoded by zxing-cpp.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zivora::printing::test {

// The decoded text; none when no barcode reads. Fails the test when pdftoppm cannot run.
std::optional<QString> readPdfBarcode(const QByteArray& pdf, int dotsPerInch);

}  // namespace zivora::printing::test
