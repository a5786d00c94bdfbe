// Printing through a real CUPS scheduler: the test server of scripts/test.sh, with queues whose
// device keeps what it is sent.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/database/database_service.h"
#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/printing/esc_pos_builder.h"
#include "core/printing/label_printer.h"
#include "core/printing/platform/posix/cups_raw_printer.h"
#include "core/printing/print_platform.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_line_picture.h"
#include "core/printing/receipt_printer.h"
#include "core/services/local_store.h"
#include "core/services/system_printers.h"
#include "support/pdf_barcode_reader.h"
#include "support/cups_test_queue.h"
#include "support/log_capture.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::hex;

// The receipt printer as the till builds it, on the system's raw printer. These cases hand it
// their template, so its database is never opened.
class CupsPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(storeDir_.isValid()); }

  QTemporaryDir storeDir_;
  LocalStore store_{storeDir_.path()};
  DatabaseService database_{store_};
  std::unique_ptr<RawPrinter> raw_ = PrintPlatform::rawPrinter();
  ReceiptPrinter printer_{database_, *raw_};
};

TEST_F(CupsPrintingTest, AReceiptPrintedToAQueueByNameArrivesByteForByte) {
  zivora::test::CupsTestQueue queue;
  ASSERT_TRUE(queue.isValid());
  const ReceiptData sale = ReceiptData::sample(u"Chez Lina"_s, {}, {});
  const QByteArray receipt = EscPosBuilder::buildReceipt(48, sale, ReceiptPrinter::defaultReceiptFields());
  // Every byte value, NUL and the cut command included, passes untouched.
  QByteArray everyByte;
  for (int value = 0; value < 256; ++value) everyByte.append(char(value));

  EXPECT_TRUE(printer_.printData(sale, ReceiptPrinter::defaultReceiptFields(), queue.name(), 80));
  EXPECT_EQ(queue.waitForOutput(receipt.size()), receipt);
  EXPECT_TRUE(printer_.printRaw(queue.name(), everyByte));
  EXPECT_EQ(queue.waitForOutput(receipt.size() + 256), receipt + everyByte);
}

// A shop whose name and first product are in Arabic: what reaches the printer holds a picture for each line where
// Arabic stands, and every other line byte for byte as a receipt of the same shape in plain letters prints it.
TEST_F(CupsPrintingTest, ArabicLinesOfAReceiptArriveAsPicturesAndTheOtherLinesAsBefore) {
  zivora::test::CupsTestQueue queue;
  ASSERT_TRUE(queue.isValid());
  ReceiptData arabic = ReceiptData::sample(u"مطعم الأصالة"_s, u"12 Rue des Oliviers, Alger"_s, u"0555 12 34 56"_s);
  arabic.items = {{u"شاي بالنعناع"_s, 2, 90, 180}, {u"Croissant"_s, 1, 120, 120}};
  arabic.storeQrUrl.reset();
  ReceiptData plain = arabic;
  plain.storeName = QString(arabic.storeName.size(), u'M');
  plain.items[0].name = QString(arabic.items[0].name.size(), u'T');
  const QList<QJsonObject> fields = ReceiptPrinter::defaultReceiptFields();

  ASSERT_TRUE(printer_.printData(arabic, fields, queue.name(), 80));
  const QByteArray expected = EscPosBuilder::buildReceipt(48, arabic, fields);
  const std::vector<QByteArray> printed = test::receiptUnits(queue.waitForOutput(expected.size()));
  const std::vector<QByteArray> before = test::receiptUnits(EscPosBuilder::buildReceipt(48, plain, fields));
  const QList<ReceiptLine> lines = layoutReceipt(ReceiptTemplate(fields), arabic, 48);
  // The initialise command, one unit per line, the trailer.
  ASSERT_EQ(printed.size(), std::size_t(lines.size()) + 2);
  ASSERT_EQ(before.size(), printed.size());
  QStringList pictured;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray& unit = printed[std::size_t(i) + 1];
    if (!ReceiptLinePicture::needed(lines[i])) {
      EXPECT_EQ(unit, before[std::size_t(i) + 1]) << lines[i].text.toStdString();
      continue;
    }
    pictured << lines[i].text;
    ASSERT_TRUE(unit.startsWith("\x1B\x61\x00\x1D\x76\x30\x00"_qba)) << hex(unit.first(8));
    const QByteArray raster = unit.sliced(3);
    EXPECT_EQ(raster, ReceiptLinePicture::raster(lines[i], 48));
    // 72 bytes a row: the 576 dots of the paper; the ink on the Arabic's own cells.
    EXPECT_EQ(hex(raster.first(6)), "1D 76 30 00 48 00");
    const QRect ink = test::rasterInk(raster);
    EXPECT_FALSE(ink.isEmpty());
    if (lines[i].size == 2) {
      // The name's 12 double-width cells, centred.
      EXPECT_GE(ink.left(), 144);
      EXPECT_LE(ink.right(), 432);
    } else {
      // The row from the article's first cell to the total's last.
      EXPECT_LT(ink.left(), 12);
      EXPECT_GT(ink.right(), 576 - 12);
    }
  }
  ASSERT_EQ(pictured.size(), 2);
  EXPECT_EQ(pictured[0], arabic.storeName);
  EXPECT_TRUE(pictured[1].startsWith(arabic.items[0].name + u' ')) << pictured[1].toStdString();
  EXPECT_EQ(printed.front(), before.front());
  EXPECT_EQ(printed.back(), before.back());
}

TEST_F(CupsPrintingTest, AQueueThatDoesNotExistIsAFailureAndLogged) {
  zivora::test::CupsTestQueue queue;
  ASSERT_TRUE(queue.isValid());
  const QString missing = queue.name() + u"-missing"_s;
  zivora::test::LogCapture log;
  const PrintResult result = printer_.printRaw(missing, QByteArray("\x1B\x40", 2));
  EXPECT_EQ(result.status(), PrintResult::Status::Failed);
  const QStringList lines = log.linesStartingWith(u"[RECEIPT] raw print failed: queue \""_s + missing);
  EXPECT_EQ(lines.size(), 1) << log.lines().join(u'\n').toStdString();
  EXPECT_EQ(result.message(missing),
            u"L'imprimante « "_s + missing + u" » n'a pas imprimé : vérifiez son nom et sa connexion."_s);
}

TEST_F(CupsPrintingTest, AServerThatDoesNotAnswerIsGivenUpOnInTime) {
  // A socket that takes connections and never answers them.
  QTemporaryDir folder;
  const QByteArray path = folder.filePath(u"silent.sock"_s).toLocal8Bit();
  const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
  ASSERT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silent, 8), 0);

  // The client's server setting belongs to the calling thread.
  cupsSetServer(path.constData());
  CupsRawPrinter impatient(std::chrono::milliseconds(1500));
  QElapsedTimer clock;
  clock.start();
  const PrintResult result = impatient.send(u"Caisse"_s, QByteArray("\x1B\x40", 2));
  const qint64 waited = clock.elapsed();
  cupsSetServer(nullptr);
  close(silent);

  EXPECT_EQ(result.status(), PrintResult::Status::NoAnswer) << result.detail().toStdString();
  EXPECT_GE(waited, 1400);
  EXPECT_LT(waited, 8000);
  EXPECT_EQ(result.message(u"Caisse"_s), u"L'imprimante « Caisse » ne répond pas : impression abandonnée."_s);
}

class QueueList : public SystemPrinters {
 public:
  QStringList names() const override { return {}; }
};

TEST_F(CupsPrintingTest, ALabelPrintedToAQueueReadsBackToItsSku) {
  zivora::test::CupsTestQueue queue;
  ASSERT_TRUE(queue.isValid());
  LabelTemplate labelTemplate{};
  labelTemplate.widthMm = 50;
  labelTemplate.heightMm = 30;
  labelTemplate.fontSize = 10;
  labelTemplate.showName = labelTemplate.showPrice = labelTemplate.showBarcode = true;
  labelTemplate.margin = 2;
  Product product{};
  product.id = u"p1"_s;
  product.name = u"Savon d'Alep"_s;
  product.sku = u"SAV-0815"_s;
  product.price = 450;

  QueueList system;
  const std::unique_ptr<DocumentPrinter> documents = PrintPlatform::documentPrinter();
  LabelPrinter labels(system, *documents);
  ASSERT_TRUE(labels.printLabel(queue.name(), product, 1, labelTemplate));
  // The queue is raw: the PDF itself arrives.
  const QByteArray printed = queue.waitForOutput(1000);
  ASSERT_TRUE(printed.startsWith("%PDF-"));
  EXPECT_EQ(test::readPdfBarcode(printed, int(LabelPrinter::kPrinterDotsPerInch)), u"SAV-0815"_s);
}

}  // namespace
}  // namespace zivora::printing
