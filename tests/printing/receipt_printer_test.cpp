/*
 * Checks receipt printing at two levels: static helpers are compared with tables of inputs and
 * results, and whole prints are compared byte by byte. For the whole prints, a fixture stores
 * templates and settings through the database service, the printer reads them back, and a recorder
 * keeps the jobs that would have gone to the device. Expected receipts are put together as hex
 * strings from small helpers that mirror the ESC/POS commands of one line, one barcode and the
 * closing sequence. The fixture's tests run once per database engine, and the recorder gathers
 * jobs throughout a test, so counts and positions in it are cumulative.
 */
#include "core/printing/receipt_printer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

#include "core/database/database_service.h"
#include "core/database/schema/tables/receipt_templates_table.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/printing/thermal_ticket.h"
#include "core/services/local_store.h"
#include "printing_test_support.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/recording_raw_printer.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::fieldMap;
using test::hex;

TEST(ReceiptPrinterTest, BuiltInFieldsCarryOnlyTheirLayoutKeys) {
  const QList<QJsonObject> fields = ReceiptPrinter::defaultReceiptFields();
  ASSERT_EQ(fields.size(), 22);
  EXPECT_EQ(fields.first(),
            fieldMap(R"({"type": "store_name", "y": 10, "x": 0, "fontSize": 18.0,
                         "align": "center", "bold": true, "customText": "",
                         "separatorLength": 0})"));
  EXPECT_EQ(fields[11],
            fieldMap(R"({"type": "total", "y": 120, "x": 0, "fontSize": 13.0, "align": "right",
                         "bold": true, "customText": "", "separatorLength": 0,
                         "customLabel": "TOTAL : "})"));

  // The comparison below is for equality, so a missing key fails as much as an extra one. Only
  // customLabel is optional, which is why it is removed from each field's keys first.
  const QSet<QString> layoutKeys{"type", "y", "x", "fontSize", "align",
                                 "bold", "customText", "separatorLength"};
  for (const QJsonObject& field : fields) {
    SCOPED_TRACE(field.value("type").toString().toStdString());
    const QStringList names = field.keys();
    QSet<QString> keys(names.begin(), names.end());
    keys.remove("customLabel");
    EXPECT_EQ(keys, layoutKeys);
  }
}

// The step lies just above 60 mm: 60 still gives 32 characters and 60.5 already gives 48. A width
// of 0 falls on the narrow side.
TEST(ReceiptPrinterTest, PaperWidthGivesCharactersPerLine) {
  const struct {
    double widthMm;
    int chars;
  } cases[] = {{58, 32}, {60, 32}, {60.5, 48}, {61, 48}, {80, 48}, {0, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widthMm);
    EXPECT_EQ(ReceiptPrinter::charsPerLine(c.widthMm), c.chars);
  }
}

// A payment method without a label of its own is printed as stored, as "cheque" shows, while "tpe"
// and "card" share one label.
TEST(ReceiptPrinterTest, PaymentLabelsAndDates) {
  const struct {
    const char* stored;
    const char* printed;
  } cases[] = {{"cash", "Especes"}, {"tpe", "Carte"}, {"card", "Carte"}, {"debt", "Credit"},
               {"cheque", "cheque"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReceiptPrinter::paymentLabel(QString::fromUtf8(c.stored)), c.printed);
  }
  // A moment read by the clocks of the shop's zone, whatever zone it was taken in or the machine keeps.
  const QTimeZone algiers("Africa/Algiers");
  // 23:59 in Algiers is 22:59 UTC, and Kiritimati is 14 hours ahead of UTC, so the same moment
  // prints there as 12:59 on the next day, which also changes the month and the year.
  const QDateTime lastMinute(QDate(2026, 12, 31), QTime(23, 59), algiers);
  const struct {
    QDateTime moment;
    QTimeZone zone;
    const char* printed;
  } dates[] = {{QDateTime(QDate(2026, 3, 4), QTime(9, 5), algiers), algiers, "04/03/2026 09:05"},
               {lastMinute.toUTC(), algiers, "31/12/2026 23:59"},
               {lastMinute.toTimeZone(QTimeZone("Europe/Paris")), algiers, "31/12/2026 23:59"},
               {lastMinute, QTimeZone("Pacific/Kiritimati"), "01/01/2027 12:59"}};
  for (const auto& d : dates) EXPECT_EQ(ReceiptPrinter::fmtDate(d.moment, d.zone), d.printed);
}

// The address is the endpoint without its trailing slashes and API suffix, "/api" or "/api/v2",
// followed by the company path. "/apiv2" is not such a suffix and stays. An empty token, an empty
// code or an endpoint with nothing left after the cut ("/api/v1/") gives no address.
TEST(ReceiptPrinterTest, StoreAddressFromTheEndpoint) {
  const struct {
    const char* endpoint;
    const char* token;
    const char* code;
    std::optional<QString> address;
  } cases[] = {
      {"https://shop.example/api/v2/", "t", "42", u"https://shop.example/company/42/store"_s},
      {"https://shop.example/api", "t", "42", u"https://shop.example/company/42/store"_s},
      {"shop.example//", "t", "42", u"shop.example/company/42/store"_s},
      {"https://shop.example/apiv2", "t", "42", u"https://shop.example/apiv2/company/42/store"_s},
      {"https://shop.example", "", "42", std::nullopt},
      {"https://shop.example", "t", "", std::nullopt},
      {"/api/v1/", "t", "42", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endpoint);
    EXPECT_EQ(ReceiptPrinter::storeAddress(QString::fromUtf8(c.endpoint), QString::fromUtf8(c.token),
                                           QString::fromUtf8(c.code)),
              c.address);
  }
}

// One line of text as the receipt encodes it: alignment, bold, underline, size, text, LF.
std::string text(int align, int bold, int size, const char* ascii) {
  // Underline is fixed to off here, which puts a zero byte inside the third literal. The explicit
  // length of 5 keeps that byte and the size command after it; a plain C string would end at the
  // zero.
  const QByteArray style{"\x1B\x61", 2};
  QByteArray bytes = style + char(align) + QByteArray("\x1B\x45", 2) + char(bold) +
                     QByteArray("\x1B\x2D\x00\x1D\x21", 5) + char(size) + QByteArray(ascii) + '\n';
  // The hex text ends without a space, so one is added to let the pieces of a receipt be joined
  // with +.
  return hex(bytes) + " ";
}

// The length byte counts the two characters of the "{B" prefix as well as the data: "K7P2QX9A" has
// 8 characters, so the byte is 0A.
std::string barcode(const char* data) {
  return "1B 61 01 1D 68 3C 1D 48 02 1D 6B 49 " +
         hex(QByteArray(1, char(qstrlen(data) + 2)) + "{B" + data) + " 0A ";
}

// Closes each expected receipt: size, bold and underline go back to normal, then the paper is fed
// three lines and cut.
constexpr auto kTrailer = "1D 21 00 1B 45 00 1B 2D 00 1B 64 03 1D 56 00";

// A printer service over a fresh database of each engine, printing into a recorder.
class ReceiptPrinterStorageTest : public testing::EngineTest {
 protected:
  // Built from the bottom up, since the service is constructed over the store and the printer over
  // the service.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(storeDir_.isValid());
    store_ = std::make_unique<LocalStore>(storeDir_.path());
    // The factory ignores the store it is given and returns the fixture's executor, so the service
    // works on the engine under test.
    service_ = std::make_unique<DatabaseService>(
        *store_, [executor = sharedExecutor()](const LocalStore&) { return executor; });
    ASSERT_EQ(service_->initDb(), std::nullopt);
    printer_ = std::make_unique<ReceiptPrinter>(*service_, recorder_);
  }
  // Releases in the reverse order of SetUp and before the base class tears down its engine. Left
  // to the destructors, the printer and the service would still be alive during that teardown.
  void TearDown() override {
    printer_.reset();
    service_.reset();
    store_.reset();
    EngineTest::TearDown();
  }

  // The fields are passed as raw text, so a test can store damaged JSON. Tests also save twice
  // under one id and count on the second save replacing the first.
  void storeTemplate(const QString& id, const QString& name, double widthMm, const QString& fields) {
    service_->saveReceiptTemplate(ReceiptTemplatesCompanion::insert(
        {.id = id, .name = name, .widthMm = widthMm, .fields = fields,
         .createdAt = QDateTime(QDate(2026, 1, 2), QTime(8, 0))}));
  }
  // Turns the built-in layout into the JSON text a template row holds, so a stored template
  // differs from the built-in one only in its id, name and width.
  static QString builtIn() {
    QJsonArray fields;
    for (const QJsonObject& field : ReceiptPrinter::defaultReceiptFields()) fields.append(field);
    return QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
  }

  // The total matches items(): 500 + 120 = 620. The sale time carries no zone and is therefore
  // local time; print() passes the system zone as the shop's, so the receipt reads 09:05 on any
  // machine.
  static Sale sale() {
    Sale sale{};
    sale.id = u"s1"_s;
    sale.reference = u"K7P2QX9A"_s;
    sale.ticketNumber = 7;
    sale.total = 620;
    sale.discount = 0;
    sale.paymentMethod = u"tpe"_s;
    sale.tpeReference = u"TPE 778812"_s;
    sale.soldAt = QDateTime(QDate(2026, 3, 14), QTime(9, 5));
    sale.processedByName = u"Samia"_s;
    sale.pointsEarned = 6;
    return sale;
  }
  // The accents and the line break in the details are deliberate input: the receipt must show
  // "Cafe creme" and "(beurre, chaud)".
  static std::vector<SaleItem> items() {
    SaleItem coffee{};
    coffee.productName = u"Café crème"_s;
    coffee.quantity = 2;
    coffee.unitPrice = 250;
    coffee.subtotal = 500;
    SaleItem croissant{};
    croissant.productName = u"Croissant"_s;
    croissant.quantity = 1;
    croissant.unitPrice = 120;
    croissant.subtotal = 120;
    croissant.details = u"beurre\nchaud"_s;
    return {coffee, croissant};
  }
  // A sale's print at the till: it earned 6 points.
  static ReceiptOptions options(int copies = 1, std::optional<int> pointsEarned = 6) {
    ReceiptOptions options;
    options.copies = copies;
    options.pointsEarned = pointsEarned;
    return options;
  }
  // The default argument needs the class name because the parameter, also called options, hides
  // the static function of that name.
  PrintResult print(const ReceiptOptions& options = ReceiptPrinterStorageTest::options()) {
    return printer_->printReceipt(u"Caisse"_s, sale(), items(), u"K7P2QX9A"_s, u"14030007"_s,
                                  ShopTimeZone(QTimeZone::systemTimeZone()), u"Chez Lina"_s, u"12 Rue Larbi Ben M'hidi, Oran centre"_s,
                                  u"0770 12 34 56"_s, u"Karim S."_s, std::nullopt, options);
  }

  DatabaseService& service() { return *service_; }
  ReceiptPrinter& printer() { return *printer_; }
  zivora::test::RecordingRawPrinter& recorder() { return recorder_; }

 private:
  QTemporaryDir storeDir_;
  std::unique_ptr<LocalStore> store_;
  std::unique_ptr<DatabaseService> service_;
  zivora::test::RecordingRawPrinter recorder_;
  // Declared after the recorder it prints into, so it is also destroyed before it.
  std::unique_ptr<ReceiptPrinter> printer_;
};

// The address has 36 characters, so it wraps at 32 per line and fits at 48. A product name too
// long for its column gets a line of its own above the figures: both names at 32 characters, but
// only the 25-character "Croissant (beurre, chaud)" at 48.
TEST_P(ReceiptPrinterStorageTest, OneSaleOnEachPaperWidth) {
  const struct {
    double widthMm;
    std::string lines;
  } cases[] = {
      {58,
       text(1, 1, 0x11, "Chez Lina") +
           text(1, 0, 0, "12 Rue Larbi Ben M'hidi, Oran") + text(1, 0, 0, "centre") +
           text(1, 0, 0, "0770 12 34 56") + text(1, 0, 0, "================================") +
           text(0, 0, 0, "Ticket : 14030007") + text(0, 0, 0, "Date : 14/03/2026 09:05") +
           text(0, 0, 0, "Caissier : Samia") + text(0, 0, 0, "Client : Karim S.") +
           text(1, 0, 0, "================================") +
           text(0, 0, 0, "Article  Qte      Prix     Total") + text(0, 0, 0, "Cafe creme") +
           text(0, 0, 0, "           2    250 DA    500 DA") +
           text(0, 0, 0, "Croissant (beurre, chaud)") +
           text(0, 0, 0, "           1    120 DA    120 DA") +
           text(1, 0, 0, "================================") +
           text(2, 1, 0x01, "TOTAL : 620 DA") + text(2, 0, 0, "Paiement : Carte") +
           text(2, 0, 0, "Ref TPE : TPE 778812") + text(2, 0, 0, "Points gagnes : +6 pts") +
           text(1, 0, 0, "================================") + barcode("K7P2QX9A") +
           text(1, 0, 0, "Merci de votre visite !")},
      {80,
       text(1, 1, 0x11, "Chez Lina") +
           text(1, 0, 0, "12 Rue Larbi Ben M'hidi, Oran centre") + text(1, 0, 0, "0770 12 34 56") +
           text(1, 0, 0, "================================================") +
           text(0, 0, 0, "Ticket : 14030007") + text(0, 0, 0, "Date : 14/03/2026 09:05") +
           text(0, 0, 0, "Caissier : Samia") + text(0, 0, 0, "Client : Karim S.") +
           text(1, 0, 0, "================================================") +
           text(0, 0, 0, "Article                Qte       Prix      Total") +
           text(0, 0, 0, "Cafe creme               2     250 DA     500 DA") +
           text(0, 0, 0, "Croissant (beurre, chaud)") +
           text(0, 0, 0, "                         1     120 DA     120 DA") +
           text(1, 0, 0, "================================================") +
           text(2, 1, 0x01, "TOTAL : 620 DA") + text(2, 0, 0, "Paiement : Carte") +
           text(2, 0, 0, "Ref TPE : TPE 778812") + text(2, 0, 0, "Points gagnes : +6 pts") +
           text(1, 0, 0, "================================================") +
           barcode("K7P2QX9A") + text(1, 0, 0, "Merci de votre visite !")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widthMm);
    // Each width has its own template id, selected before printing, so the second case cannot
    // print with the first one's template.
    const QString id = u"t"_s + QString::number(c.widthMm);
    storeTemplate(id, u"Ticket "_s + QString::number(c.widthMm), c.widthMm, builtIn());
    service().setSetting(u"selected_receipt_template_id"_s, id);
    // Jobs from the previous case are still in the recorder, so the check is for one more job, not
    // for a total of one.
    const qsizetype before = qsizetype(recorder().jobs().size());
    ASSERT_TRUE(print());
    ASSERT_EQ(qsizetype(recorder().jobs().size()), before + 1);
    EXPECT_EQ(recorder().jobs().back().printerName, "Caisse");
    EXPECT_EQ(hex(recorder().jobs().back().data), "1B 40 " + c.lines + kTrailer);
  }
}

TEST_P(ReceiptPrinterStorageTest, TheSelectedTemplateElseTheFirstByNameElseTheBuiltIn) {
  // Tells which template was used by measuring the first separator line. The search finds a run of
  // 32 and the loop extends it to its real end, so 48 is told from 32. The receipt must contain
  // such a line.
  const auto ruleWidth = [&] {
    const QByteArray data = recorder().jobs().back().data;
    const qsizetype start = data.indexOf(QByteArray(32, '='));
    qsizetype end = start;
    while (end < data.size() && data[end] == '=') ++end;
    return end - start;
  };
  // Nothing is stored yet, so the built-in layout prints, at 48 characters.
  ASSERT_TRUE(print());
  EXPECT_EQ(ruleWidth(), 48);

  // "A ticket" comes first by name, yet "b" must win because it is selected; its 58 mm gives 32
  // characters against 48 for the other.
  storeTemplate(u"b"_s, u"B ticket"_s, 58, builtIn());
  storeTemplate(u"a"_s, u"A ticket"_s, 61, builtIn());
  service().setSetting(u"selected_receipt_template_id"_s, u"b"_s);
  ASSERT_TRUE(print());
  EXPECT_EQ(ruleWidth(), 32);

  service().deleteReceiptTemplate(u"b"_s);
  ASSERT_TRUE(print());
  // The built-in layout also prints 48 characters, so the width alone would not prove that "a" was
  // chosen; the id does.
  EXPECT_EQ(printer().selectedTemplate()->id, "a");
  EXPECT_EQ(ruleWidth(), 48);
}

// Covers text that is not complete JSON, JSON that is not a list, a list entry that is not an
// object and a key of the wrong type. Fields are counted from 1 in the message, so the entry at
// index 1 is "field 2".
TEST_P(ReceiptPrinterStorageTest, ATemplateThatCannotBeReadFailsThePrintAndSaysWhy) {
  const struct {
    const char* fields;
    const char* reason;
  } cases[] = {
      {R"([{"type": "date")", "template \"Abîmé\" cannot be read: unterminated"},
      {R"({"type": "date"})", "cannot be read: it is not a list of fields"},
      {R"([{"type": "date"}, 3])", "cannot be read: field 2 is not an object"},
      {R"([{"type": "date", "bold": "yes"}])",
       "template \"Abîmé\" cannot be read: Receipt template key \"bold\" must hold a boolean"},
  };
  service().setSetting(u"selected_receipt_template_id"_s, u"bad"_s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    storeTemplate(u"bad"_s, u"Abîmé"_s, 80, QString::fromUtf8(c.fields));
    zivora::test::LogCapture log;
    const PrintResult result = print();
    EXPECT_EQ(result.status(), PrintResult::Status::Failed);
    // The recorder is never emptied, so this also shows that no earlier case sent anything.
    EXPECT_TRUE(recorder().jobs().empty());
    const QStringList lines = log.linesStartingWith(u"[RECEIPT] Error: "_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.reason))) << lines[0].toStdString();
  }
  // The last damaged template is still stored and selected, so this print fails too, and its
  // message must name the printer.
  EXPECT_TRUE(print().message(u"Caisse"_s).contains(u"« Caisse »"_s));
}

// Each copy is a job of its own with the same bytes.
TEST_P(ReceiptPrinterStorageTest, CopiesStopAtTheFirstOneNotPrinted) {
  ASSERT_TRUE(print(options(3)));
  ASSERT_EQ(recorder().jobs().size(), 3u);
  EXPECT_EQ(recorder().jobs()[0].data, recorder().jobs()[2].data);

  // The second of three copies fails, so the third is not sent. The failed job is recorded as
  // well, which makes 3 + 2 = 5.
  recorder().plan({PrintResult::printed(), PrintResult::failed(u"paper out"_s)});
  zivora::test::LogCapture log;
  EXPECT_FALSE(print(options(3)));
  EXPECT_EQ(recorder().jobs().size(), 5u);
  EXPECT_EQ(log.lines(), QStringList{u"[RECEIPT] raw print failed: paper out"_s});

  // Asking for no copies counts as success and sends nothing.
  EXPECT_TRUE(print(options(0)));
  EXPECT_EQ(recorder().jobs().size(), 5u);
}

// The link needs the endpoint, the token and the warehouse code. The switch has not been set at
// this point, which counts as on.
TEST_P(ReceiptPrinterStorageTest, StoreQrFollowsTheSwitchAndTheLink) {
  service().setSetting(u"endpoint"_s, u"https://shop.example/api/v2/"_s);
  service().setSetting(u"token"_s, u"secret-token"_s);
  service().setSetting(u"warehouse_code"_s, u"42"_s);
  service().setSetting(u"receipt_store_qr_message"_s, u"Commandez chez nous"_s);
  const StoreQr qr = printer().storeQr();
  EXPECT_EQ(qr.address, u"https://shop.example/company/42/store"_s);
  EXPECT_EQ(qr.message, u"Commandez chez nous"_s);
  ASSERT_TRUE(print());
  const QByteArray withQr = recorder().jobs().back().data;
  EXPECT_TRUE(withQr.contains(ThermalTicket::qrCode(*qr.address, 7)));
  // The token is required for the link to exist but must not end up on the paper.
  EXPECT_FALSE(withQr.contains("secret-token"));

  service().setSetting(u"receipt_store_qr"_s, u"false"_s);
  EXPECT_EQ(printer().storeQr().address, std::nullopt);
  // Passing true gives the link even while the switch is off; the print below passes no such thing
  // and leaves the code out.
  EXPECT_EQ(printer().storeQr(true).address, qr.address);
  ASSERT_TRUE(print());
  EXPECT_FALSE(recorder().jobs().back().data.contains("/store"));
}

TEST_P(ReceiptPrinterStorageTest, AReprintWithoutPointsAndAPreviewTemplate) {
  // The sale itself still holds 6 points, so the line must depend on the options and not on the
  // sale.
  ASSERT_TRUE(print(options(1, std::nullopt)));
  EXPECT_FALSE(recorder().jobs().back().data.contains("Points gagnes"));

  // Preview fields and width take the place of the template for this print: 58 mm gives 32
  // characters. A separator without "align" prints at the left, unlike the centred ones of the
  // built-in layout.
  ReceiptOptions preview = options();
  preview.previewFields = QList{fieldMap(R"({"type": "separator"})")};
  preview.previewWidthMm = 58;
  ASSERT_TRUE(print(preview));
  EXPECT_EQ(hex(recorder().jobs().back().data),
            "1B 40 " + text(0, 0, 0, "================================") + kTrailer);
}

// The job list has no lock: it relies on jobs not overlapping, and it is read after the loop has
// waited for the three reports. Job 1 throws, which must come back as a failed result and must not
// keep job 2 from running.
TEST_P(ReceiptPrinterStorageTest, BackgroundJobsRunInTurnAndReportOnTheReceiversThread) {
  QObject receiver;
  std::vector<std::pair<int, PrintResult::Status>> reported;
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) {
    printer().printInBackground(
        &receiver,
        [&ran, i, raw = &printer()] {
          ran.push_back(i);
          if (i == 1) throw std::runtime_error("no paper");
          return raw->printRaw(u"Cuisine"_s, QByteArray("\x1B\x40", 2));
        },
        [&reported, &receiver, i](const PrintResult& result) {
          EXPECT_EQ(QThread::currentThread(), receiver.thread());
          reported.emplace_back(i, result.status());
        });
  }
  // The reports arrive on this thread, so it has to process events to receive them. The limit of
  // 10 seconds turns a lost report into a failed check instead of an endless wait.
  const QDeadlineTimer deadline(10000);
  while (reported.size() < 3 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ran, (std::vector{0, 1, 2}));
  EXPECT_EQ(reported, (std::vector<std::pair<int, PrintResult::Status>>{
                          {0, PrintResult::Status::Printed},
                          {1, PrintResult::Status::Failed},
                          {2, PrintResult::Status::Printed}}));
}

// The parameterised tests above run only through this instantiation.
ZIVORA_ON_BOTH_ENGINES(ReceiptPrinterStorageTest);

}  // namespace
}  // namespace zivora::printing
