/*
 * Turns a sale, or receipt data filled in by the caller, into one byte stream and sends it to a
 * named printer. printReceipt() and printData() differ only in where the data comes from: both
 * pass it to encode(), which picks the layout, and then to sendCopies(), which repeats the same
 * bytes. A layout failure travels between those two steps as a value, so callers get a PrintResult
 * rather than an exception. Background jobs run on the object's own single-thread pool, and
 * whenPrinted() carries their results back to the receiver's thread. The database and raw printer
 * are held by reference and must outlive the object.
 */
#include "core/printing/receipt_printer.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <array>
#include <exception>
#include <limits>
#include <stdexcept>

#include "core/database/database_service.h"
#include "core/database/schema/tables/receipt_templates_table.h"
#include "core/database/schema/tables/sale_items_table.h"
#include "core/database/schema/tables/sales_table.h"
#include "core/printing/esc_pos_builder.h"
#include "core/printing/template_type_error.h"
#include "core/utils/background_failure.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the built-in layout. Plain literals and numbers let the table be constexpr;
// defaultReceiptFields() turns the rows into JSON maps.
struct DefaultField {
  const char16_t* type;
  int y;
  double fontSize;
  const char16_t* align;
  bool bold;
  const char16_t* customLabel;  // null: the map has no customLabel key
};

// Rows stand in ascending y. The gaps leave room to slot a line in without renumbering, as 145 and
// 147 do between 140 and 150.
constexpr std::array<DefaultField, 22> kDefaultFields{{
    {u"store_name", 10, 18, u"center", true, nullptr},
    {u"store_address", 20, 10, u"center", false, nullptr},
    {u"store_phone", 30, 10, u"center", false, nullptr},
    {u"separator", 40, 10, u"center", false, nullptr},
    {u"ticket_number", 50, 10, u"left", false, u"Ticket : "},
    {u"date", 60, 10, u"left", false, u"Date : "},
    {u"cashier", 70, 10, u"left", false, u"Caissier : "},
    {u"customer_name", 80, 10, u"left", false, u"Client : "},
    {u"separator", 90, 10, u"center", false, nullptr},
    {u"items_table", 100, 10, u"left", false, nullptr},
    {u"separator", 110, 10, u"center", false, nullptr},
    {u"total", 120, 13, u"right", true, u"TOTAL : "},
    {u"discount", 130, 10, u"right", false, u"Remise : "},
    {u"points_discount", 140, 10, u"right", false, u"Points : "},
    {u"debt_deducted", 145, 10, u"right", false, u"Deduit de la dette : "},
    {u"points_kept_back", 147, 10, u"right", false, u"Retenu pour points : "},
    {u"payment_method", 150, 10, u"right", false, u"Paiement : "},
    {u"tpe_reference", 160, 10, u"right", false, u"Ref TPE : "},
    {u"points_earned", 170, 10, u"right", false, u"Points gagnes : "},
    {u"separator", 180, 10, u"center", false, nullptr},
    {u"barcode", 190, 10, u"center", false, nullptr},
    {u"footer_text", 200, 10, u"center", false, nullptr},
}};

// A stored template that cannot be printed: its JSON does not decode to a list of field maps.
std::runtime_error unreadableTemplate(const zivora::ReceiptTemplate& stored, const QString& why) {
  // Returned rather than thrown, so each call site shows its own throw. The text is stored as
  // UTF-8, which is why the handlers below decode what() with fromUtf8().
  return std::runtime_error(
      (u"receipt template \""_s + stored.name + u"\" cannot be read: "_s + why).toStdString());
}

// Checks only the outer shape: valid JSON, a list, and an object in each position. A wrongly typed
// key inside a field surfaces later, as the TemplateTypeError that encode() catches. An empty list
// passes and gives no fields.
QList<QJsonObject> fieldsOf(const zivora::ReceiptTemplate& stored) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(stored.fields.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) {
    throw unreadableTemplate(stored, error.errorString() + u" at offset "_s +
                                         QString::number(error.offset));
  }
  if (!document.isArray()) throw unreadableTemplate(stored, u"it is not a list of fields"_s);
  QList<QJsonObject> fields;
  const QJsonArray array = document.array();
  fields.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (!array[i].isObject()) {
      // Positions are reported from 1, so a bad entry at index 1 is called field 2.
      throw unreadableTemplate(stored, u"field "_s + QString::number(i + 1) + u" is not an object"_s);
    }
    fields.append(array[i].toObject());
  }
  return fields;
}

// Rounds to a whole number with no grouping or locale: 1249.6 gives "1250".
QString amount(double value) { return QString::number(value, 'f', 0); }

std::optional<QString> deduction(double value) {
  // Written as a negated test so that NaN is rejected along with zero and negative values. A value
  // of 150 gives "-150 DA".
  if (!(value > 0)) return std::nullopt;
  return u"-"_s + amount(value) + u" DA"_s;
}

// Clamps before narrowing, because a plain cast would wrap: 3000000000 becomes 2147483647 instead
// of a negative number.
int wholeQuantity(qint64 quantity) {
  return int(std::clamp<qint64>(quantity, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max()));
}

}  // namespace

ReceiptPrinter::ReceiptPrinter(DatabaseService& database, RawPrinter& rawPrinter)
    : database_(database), rawPrinter_(rawPrinter), printing_(std::make_unique<QThreadPool>()) {
  printing_->setMaxThreadCount(1);
}

// Defined here because the header only forward-declares QThreadPool, and unique_ptr needs the
// complete type to delete it. Deleting the pool blocks until its jobs have finished, while the two
// references they may use are still held.
ReceiptPrinter::~ReceiptPrinter() = default;

PrintResult ReceiptPrinter::printReceipt(const QString& printerName, const Sale& sale,
                                         const std::vector<SaleItem>& items,
                                         const QString& reference, const QString& ticketDisplay,
                                         const ShopTimeZone& shopZone, const QString& storeName,
                                         const QString& storeAddress, const QString& storePhone,
                                         const std::optional<QString>& customerName,
                                         const std::optional<QString>& customerPhone,
                                         const ReceiptOptions& options) {
  // A style supplied by the caller avoids both database reads. In a preview the selected template
  // is not fetched, since the edited fields replace it.
  const ReceiptStyle style = options.style ? *options.style : readStyle(!options.previewFields);
  EncodedReceipt encoded;
  try {
    ReceiptData data{
        .storeName = storeName,
        .storeAddress = storeAddress,
        .storePhone = storePhone,
        .ticketNumber = ticketDisplay,
        .reference = reference,
        .date = fmtDate(sale.soldAt, shopZone.zoneAt(sale.soldAt)),
        .cashier = sale.processedByName,
        .customerName = customerName,
        .customerPhone = customerPhone,
        .items = {},
        .total = amount(sale.total) + u" DA"_s,
        .discount = deduction(sale.discount),
        .pointsDiscount = deduction(sale.discountFromPoints),
        .debtDeducted = sale.debtDeducted > 0 ? std::optional(amount(sale.debtDeducted) + u" DA"_s) : std::nullopt,
        .pointsKeptBack =
            sale.pointsKeptBack > 0 ? std::optional(amount(sale.pointsKeptBack) + u" DA"_s) : std::nullopt,
        .paymentMethod = paymentLabel(sale.paymentMethod),
        .tpeReference = options.tpeReference ? options.tpeReference : sale.tpeReference,
        .pointsEarned = options.pointsEarned.value_or(0),
        // The sale carries the points it spent; no caller passes them separately.
        .pointsRedeemed = wholeQuantity(sale.pointsRedeemed),
        .storeQrUrl = style.qr.address,
        .storeQrMessage = style.qr.message,
    };
    data.items.reserve(qsizetype(items.size()));
    for (const SaleItem& item : items) {
      QString name = item.productName;
      // Line breaks in the details would split the item's name, so they are joined with commas:
      // "Red\nXL" on "Shirt" gives "Shirt (Red, XL)".
      if (item.details && !item.details->isEmpty()) {
        name += u" ("_s + QString(*item.details).replace(u'\n', u", "_s) + u")"_s;
      }
      data.items.append({name, wholeQuantity(item.quantity), item.unitPrice, item.subtotal});
    }
    // Only a preview sets a width here. A stored template brings its own, and the built-in layout
    // falls back to 80 in encode().
    const std::optional<double> width =
        options.previewFields ? std::optional(options.previewWidthMm) : std::nullopt;
    // The stored template is dropped in a preview even if the supplied style carries one, because
    // encode() would prefer it to the preview fields.
    encoded = encode(data, options.previewFields, options.previewFields ? std::nullopt : style.stored, width);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    qWarning().noquote() << u"[RECEIPT] Error: "_s + text;
    return PrintResult::failed(text);
  }
  return sendCopies(printerName, encoded, options.copies);
}

// Both reads turn a database exception into an absent value, so such a failure costs the QR code
// or the stored layout, not the receipt.
ReceiptStyle ReceiptPrinter::readStyle(bool withTemplate) const {
  return {.qr = storeQr(), .stored = withTemplate ? selectedTemplate() : std::nullopt};
}

PrintResult ReceiptPrinter::printData(const ReceiptData& data,
                                      const std::optional<QList<QJsonObject>>& fields,
                                      const QString& printerName, std::optional<double> widthMm,
                                      int copies) {
  // With explicit fields the database is not asked for a template at all. The QR code is whatever
  // `data` already holds; it is not read from the settings here.
  return sendCopies(printerName, encode(data, fields, fields ? std::nullopt : selectedTemplate(), widthMm), copies);
}

// A stored template takes precedence over `fields` and ignores `widthMm`, so callers pass no
// stored template when they have fields of their own. Exceptions end here as a logged failure for
// sendCopies() to return.
ReceiptPrinter::EncodedReceipt ReceiptPrinter::encode(const ReceiptData& data,
                                                      const std::optional<QList<QJsonObject>>& fields,
                                                      const std::optional<zivora::ReceiptTemplate>& stored,
                                                      std::optional<double> widthMm) {
  try {
    if (stored) {
      try {
        return {.bytes = EscPosBuilder::buildReceipt(charsPerLine(stored->widthMm), data, fieldsOf(*stored)),
                .failure = std::nullopt};
      } catch (const TemplateTypeError& error) {
        // The type error names only the key, so it is rethrown with the template's name. Errors
        // from fieldsOf() already carry the name and go straight to the outer handler.
        throw unreadableTemplate(*stored, QString::fromUtf8(error.what()));
      }
    }
    return {.bytes = EscPosBuilder::buildReceipt(charsPerLine(widthMm.value_or(80)), data,
                                                 fields ? *fields : defaultReceiptFields()),
            .failure = std::nullopt};
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    qWarning().noquote() << u"[RECEIPT] Error: "_s + text;
    return {.bytes = {}, .failure = PrintResult::failed(text)};
  }
}

PrintResult ReceiptPrinter::sendCopies(const QString& printerName, const EncodedReceipt& receipt, int copies) {
  // Tested before the loop, so a layout failure is reported even when no copies were asked for.
  if (receipt.failure) return *receipt.failure;
  try {
    for (int copy = 0; copy < copies; ++copy) {
      PrintResult result = sendRaw(printerName, receipt.bytes);
      // Copies already sent stay printed; the result describes the copy that failed.
      if (!result) return result;
    }
    return PrintResult::printed();
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    qWarning().noquote() << u"[RECEIPT] Error: "_s + text;
    return PrintResult::failed(text);
  }
}

PrintResult ReceiptPrinter::printRaw(const QString& printerName, const QByteArray& bytes) {
  try {
    return sendRaw(printerName, bytes);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    qWarning().noquote() << u"[PRINT] Error: "_s + text;
    return PrintResult::failed(text);
  }
}

PrintResult ReceiptPrinter::sendRaw(const QString& printerName, const QByteArray& bytes) {
  PrintResult result = rawPrinter_.send(printerName, bytes);
  if (!result) qWarning().noquote() << u"[RECEIPT] raw print failed: "_s + result.detail();
  return result;
}

StoreQr ReceiptPrinter::storeQr(bool ignoreSwitch) const {
  try {
    // One read for the five keys: a receipt waits for each round trip to a shared database.
    const QHash<QString, QString> settings =
        database_.getSettings({u"receipt_store_qr"_s, u"endpoint"_s, u"token"_s, u"warehouse_code"_s,
                               u"receipt_store_qr_message"_s});
    // Only the exact text "false" turns the code off; a setting that was not returned leaves it
    // on.
    if (!ignoreSwitch && settings.value(u"receipt_store_qr"_s) == u"false"_s) return {};
    const std::optional<QString> address = storeAddress(
        settings.value(u"endpoint"_s), settings.value(u"token"_s), settings.value(u"warehouse_code"_s));
    if (!address) return {};
    const auto message = settings.constFind(u"receipt_store_qr_message"_s);
    // A message that was not returned stays absent, while one stored as empty text is passed on as
    // empty text.
    return {address, message == settings.cend() ? std::nullopt : std::optional(*message)};
  } catch (const std::exception&) {
    return {};
  }
}

std::optional<zivora::ReceiptTemplate> ReceiptPrinter::selectedTemplate() const {
  try {
    return database_.getSelectedReceiptTemplate();
  } catch (const std::exception&) {
    // A failed read looks the same as having no template, so the receipt uses the built-in layout.
    // A template that is read but cannot be decoded fails the print instead, in encode().
    return std::nullopt;
  }
}

void ReceiptPrinter::printInBackground(QObject* receiver, std::function<PrintResult()> job,
                                       std::function<void(const PrintResult&)> done) {
  whenPrinted(receiver, startPrinting(std::move(job)), std::move(done));
}

QFuture<PrintResult> ReceiptPrinter::startPrinting(std::function<PrintResult()> job) {
  return QtConcurrent::run(printing_.get(), [job = std::move(job)] {
    try {
      return job();
    } catch (...) {
      const QString text = BackgroundFailure(std::current_exception()).text();
      qWarning().noquote() << u"[PRINT] Error: "_s + text;
      return PrintResult::failed(text);
    }
  });
}

void ReceiptPrinter::whenPrinted(QObject* receiver, const QFuture<PrintResult>& printing,
                                 std::function<void(const PrintResult&)> done) {
  // The watcher is a child of the receiver, so it goes away with it and `done` is then not called.
  // Qt requires parent and child to share a thread, so call this on the receiver's thread.
  auto* watcher = new QFutureWatcher<PrintResult>(receiver);
  QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                   [watcher, done = std::move(done)] {
                     // Deletion is deferred, so result() can still be read on the next line.
                     // Scheduling it first means the watcher is not touched after `done`, which
                     // may destroy the receiver.
                     watcher->deleteLater();
                     done(watcher->result());
                   });
  // Set after connecting, so that the signal of an already finished future is not missed.
  watcher->setFuture(printing);
}

QString ReceiptPrinter::fmtDate(const QDateTime& moment, const QTimeZone& zone) {
  // The conversion can change the day: 23:30 UTC prints as 00:30 of the next day in a zone one
  // hour ahead.
  return moment.toTimeZone(zone).toString(u"dd/MM/yyyy HH:mm"_s);
}

int ReceiptPrinter::charsPerLine(double widthMm) { return widthMm > 60 ? 48 : 32; }

QString ReceiptPrinter::paymentLabel(const QString& paymentMethod) {
  if (paymentMethod == u"cash"_s) return u"Especes"_s;
  if (paymentMethod == u"tpe"_s || paymentMethod == u"card"_s) return u"Carte"_s;
  if (paymentMethod == u"debt"_s) return u"Credit"_s;
  return paymentMethod;
}

std::optional<QString> ReceiptPrinter::storeAddress(const QString& endpoint, const QString& token,
                                                    const QString& companyCode) {
  static const QRegularExpression trailingSlashes(u"/+$"_s);
  static const QRegularExpression apiSuffix(u"/api(/v\\d+)?$"_s);
  QString base = endpoint;
  // Slashes go first, or the suffix pattern, anchored at the end, would not match: "host/api/v2/"
  // becomes "host/api/v2", then "host".
  base.remove(trailingSlashes).remove(apiSuffix);
  // The base is tested after stripping, so an endpoint of only slashes gives no address. The token
  // must be present but is not part of the result.
  if (token.isEmpty() || companyCode.isEmpty() || base.isEmpty()) return std::nullopt;
  return base + u"/company/"_s + companyCode + u"/store"_s;
}

// Built once: every receipt printed without a stored template lays out with it.
QList<QJsonObject> ReceiptPrinter::defaultReceiptFields() {
  // Initialisation of a function-local static is thread-safe, so the first calls may come from
  // several threads. The returned QList shares its data until a caller changes its copy.
  static const QList<QJsonObject> built = [] {
    QList<QJsonObject> fields;
    fields.reserve(kDefaultFields.size());
    for (const DefaultField& field : kDefaultFields) {
      QJsonObject map{
          {u"type"_s, QString::fromUtf16(field.type)},
          {u"y"_s, field.y},
          {u"x"_s, 0},
          {u"fontSize"_s, field.fontSize},
          {u"align"_s, QString::fromUtf16(field.align)},
          {u"bold"_s, field.bold},
          {u"customText"_s, u""_s},
          {u"separatorLength"_s, 0},
      };
      // The key is left out rather than stored empty, so a field without a label differs from one
      // labelled with empty text.
      if (field.customLabel) map.insert(u"customLabel"_s, QString::fromUtf16(field.customLabel));
      fields.append(map);
    }
    return fields;
  }();
  return built;
}

}  // namespace zivora::printing
