// The QR review tickets of the linked shop: the list, the creation, the thermal print and the PDF download.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "platform_client/models/ticket.h"

namespace zivora {
class ApiService;
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

class TicketsController : public QObject {
  Q_OBJECT

 public:
  // Sends raw bytes to the named printer; blocks until the queue answers.
  using RawPrint = std::function<bool(const QString& printerName, const QByteArray& bytes)>;
  // Opens a saved file with its default application.
  using OpenFile = std::function<bool(const QString& path)>;

  // `downloads` is the folder under which the PDFs go, in a "Zivora" folder of their own.
  TicketsController(ApiService& api, DatabaseService& database, RawPrint printRaw, OpenFile openFile,
                    QString downloads, QObject* parent = nullptr);

  const std::vector<Ticket>& tickets() const { return tickets_; }
  bool busy() const { return busy_; }
  const QString& error() const { return error_; }
  bool downloading(const Ticket& ticket, const QString& format) const;

  // The platform's first page of tickets.
  void load();
  // A blank name creates a ticket for nobody; `print` prints it once created.
  void create(const QString& customerName, bool print);
  void print(const Ticket& ticket);
  // `format` is "a5" or "a4"; asking again while the same download runs does nothing.
  void download(const Ticket& ticket, const QString& format);

  // "ticket-qr-", the first 8 characters of the id kept to [A-Za-z0-9_-], "-", the format and ".pdf".
  static QString pdfFileName(const QString& ticketId, const QString& format);

 signals:
  void changed();
  // A ticket was created; the name typed for it is used.
  void created();
  // A short message for the top snackbar.
  void notice(const QString& title, const QString& message, bool failure);

 private:
  ApiService& api_;
  DatabaseService& database_;
  RawPrint printRaw_;
  OpenFile openFile_;
  QString downloads_;
  std::vector<Ticket> tickets_;
  bool busy_ = false;
  QString error_;
  QSet<QString> downloading_;
};

}  // namespace zivora::app
