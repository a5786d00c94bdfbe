/*
 * Lists, creates, prints and downloads the shop's tickets. Platform answers come back through
 * whenFinished, while printing and file writing run in the background and report back to this
 * object. State shown on screen, such as tickets_, error_, busy_ and downloading_, changes in
 * those callbacks and is announced by changed, whereas the results of printing and downloading go
 * out as notice.
 */
#include "modules/platform/controllers/tickets_controller.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

#include "core/database/database_service.h"
#include "core/printing/thermal_ticket.h"
#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "core/utils/shown_error.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

namespace {

const QString kPrintTitle = QStringLiteral("Impression");

// The format is part of the key, so two formats of one ticket can be downloaded side by side.
QString downloadKey(const Ticket& ticket, const QString& format) { return ticket.id + QLatin1Char('-') + format; }

}  // namespace

TicketsController::TicketsController(ApiService& api, DatabaseService& database, RawPrint printRaw, OpenFile openFile,
                                     QString downloads, QObject* parent)
    : QObject(parent),
      api_(api),
      database_(database),
      printRaw_(std::move(printRaw)),
      openFile_(std::move(openFile)),
      downloads_(std::move(downloads)) {}

bool TicketsController::downloading(const Ticket& ticket, const QString& format) const {
  return downloading_.contains(downloadKey(ticket, format));
}

QString TicketsController::pdfFileName(const QString& ticketId, const QString& format) {
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
  // The id is cut to 8 characters before the others are removed, so the name can hold fewer: id
  // "ab/12.cd34" with format "A4" gives ticket-qr-ab12cd-a4.pdf.
  return QStringLiteral("ticket-qr-%1-%2.pdf").arg(ticketId.left(8).remove(unsafe), format.toLower());
}

void TicketsController::load() {
  whenFinished(this, api_.client()->tickets(), [this](QFuture<ApiPage<Ticket>> answer) {
    try {
      tickets_ = answer.result().items;
    } catch (const ZivoraApiException& refused) {
      // A refusal by the platform is kept for display, while other failures are only logged. In
      // both cases the previous list stays.
      error_ = refused.message();
    } catch (const std::exception& failure) {
      qWarning().noquote() << "[ZIVORA] Tickets not read: " + clippedText(QString::fromUtf8(failure.what()));
    }
    emit changed();
  });
}

void TicketsController::create(const QString& customerName, bool print) {
  busy_ = true;
  error_.clear();
  emit changed();
  QJsonObject answers;
  // A blank name is left out altogether, and the ticket is created without one.
  if (!customerName.trimmed().isEmpty()) answers.insert(QStringLiteral("customer_name"), customerName.trimmed());
  whenFinished(this, api_.client()->createTicket(answers), [this, print](QFuture<Ticket> answer) {
    try {
      const Ticket created = answer.result();
      // The explicit this is needed here and for print below: the local ticket and the captured
      // flag hide the signal and the method of the same names.
      emit this->created();
      load();
      if (print) this->print(created);
    } catch (const ZivoraApiException& refused) {
      error_ = refused.message();
    } catch (const std::exception& failure) {
      qWarning().noquote() << "[ZIVORA] Ticket not created: " + clippedText(QString::fromUtf8(failure.what()));
    }
    // Reached on success and on failure alike. The reload started above may still be under way
    // when busy_ falls.
    busy_ = false;
    emit changed();
  });
}

void TicketsController::print(const Ticket& ticket) {
  // The profile and the lines are read before the background step, which gets copies and does not
  // touch this object. Without a profile the heading is "Zivora".
  const std::optional<Profile> profile = api_.profile();
  const QStringList lines{profile ? profile->companyName : QStringLiteral("Zivora"), QStringLiteral("Votre avis compte !"),
                          QStringLiteral("Scannez le QR code pour noter votre visite."),
                          QStringLiteral("رأيك يهمنا، امسح الرمز")};
  enum class Outcome { Printed, NoPrinter, Failed };
  runInBackground(
      this,
      [&database = database_, printRaw = printRaw_, lines, url = ticket.url] {
        const QString printer = database.getSetting(QStringLiteral("printer_name")).value_or(QString());
        if (printer.isEmpty()) return Outcome::NoPrinter;
        // A missing print function counts as a failed print, so it is never called when empty.
        return printRaw && printRaw(printer, printing::ThermalTicket::build(lines, url)) ? Outcome::Printed
                                                                                          : Outcome::Failed;
      },
      [this](Outcome outcome) {
        // Printed shows nothing; only the two other outcomes give a notice.
        if (outcome == Outcome::NoPrinter) {
          emit notice(QStringLiteral("Imprimante"), QStringLiteral("Choisissez l’imprimante thermique dans les paramètres."),
                      true);
        } else if (outcome == Outcome::Failed) {
          emit notice(kPrintTitle, QStringLiteral("Impossible d’imprimer le ticket."), true);
        }
      },
      [this](const QString& failure) {
        qWarning().noquote() << "[PRINT] Error: " + clippedText(failure);
        emit notice(kPrintTitle, QStringLiteral("Impossible d’imprimer le ticket."), true);
      });
}

void TicketsController::download(const Ticket& ticket, const QString& format) {
  const QString key = downloadKey(ticket, format);
  if (downloading_.contains(key)) return;
  // Inserted before the request leaves, so a second click on the same ticket and format is ignored
  // until finish removes the key. Every path below has to end in finish, or that download would
  // stay blocked.
  downloading_.insert(key);
  emit changed();
  const QString folder = downloads_ + QStringLiteral("/Zivora");
  const QString name = pdfFileName(ticket.id, format);
  const auto finish = [this, key] {
    downloading_.remove(key);
    emit changed();
  };
  const auto failed = [this, finish](const QString& text) {
    emit notice(kPrintTitle, QStringLiteral("Impossible d’enregistrer le PDF : ") + text, true);
    finish();
  };
  // The callbacks capture by copy, since ticket and format are references that may no longer hold
  // when the answer arrives.
  whenFinished(this, api_.client()->ticketPdf(ticket.id, format), [=, this](QFuture<QByteArray> answer) {
    QByteArray bytes;
    try {
      bytes = answer.result();
    } catch (const ZivoraApiException& refused) {
      // The platform's own message is shown as it is; other failures go through failed, which adds
      // the text about saving.
      emit notice(kPrintTitle, refused.message(), true);
      finish();
      return;
    } catch (...) {
      failed(BackgroundFailure(std::current_exception()).screenText());
      return;
    }
    const QString path = folder + QLatin1Char('/') + name;
    runInBackground(
        this,
        [folder, path, bytes] {
          if (!QDir().mkpath(folder)) throw ShownError("dossier " + folder + " non créé");
          // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
          // leaves an earlier PDF of that name whole. A short write counts as a failure too.
          QSaveFile file(path);
          if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            qWarning().noquote() << "[PRINT] Writing " + path + " failed: " + file.errorString();
            // The full cause goes to the log above; this shorter text reaches the user through
            // failed.
            throw ShownError("fichier " + path + " non écrit");
          }
        },
        [=, this] {
          // Opened only after the commit, so the viewer finds a complete file. Without an open
          // function the file is still saved and announced.
          if (openFile_) openFile_(path);
          emit notice(QStringLiteral("Ticket ") + format.toUpper(),
                      QStringLiteral("Enregistré dans Téléchargements › Zivora › ") + name, false);
          finish();
        },
        failed);
  });
}

}  // namespace zivora::app
