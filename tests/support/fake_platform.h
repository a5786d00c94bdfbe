// A small online platform for tests: an HTTP server on 127.0.0.1 that records every request and answers from a
// script.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QUrlQuery>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class QTcpServer;

namespace zivora::test {

struct RecordedRequest {
  std::string method;
  std::string target;  // the request line's target: path and query as sent
  std::string path;    // as sent, percent-encoding kept, without the query
  QUrlQuery query;
  QMap<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;

  bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
  std::string header(const QByteArray& name) const { return headers.value(name.toLower()).toStdString(); }
  // The body read as a JSON object; empty when it is not one.
  QJsonObject json() const;
  // The field names of a multipart body, in order; a file's field name ends in "=" and its file name.
  QStringList formFields() const;
  // The text of one field of a multipart body.
  QByteArray formValue(const QString& name) const;
};

// One step of the script.
struct FakeAnswer {
  enum class Kind { Reply, Silent, Close };

  Kind kind = Kind::Reply;
  int status = 200;
  QByteArray body = "{}";
  QByteArray contentType = "application/json";
  QByteArray location;  // sent as "Location" when set
  std::chrono::milliseconds delay{0};  // how long a reply waits, as a distant platform would

  static FakeAnswer json(int status, const QJsonValue& value);
  static FakeAnswer text(int status, QByteArray body, QByteArray contentType = "text/plain");
  static FakeAnswer redirect(QByteArray location);
  // Keeps the connection open and never answers (until answerHeld()).
  static FakeAnswer silent();
  // Closes the connection at once, without a byte. The client sends a GET so closed once more, so
  // a GET takes two of these.
  static FakeAnswer close();
};

// Each request takes the next answer of the script; with none left it gets 200 and {}. Every
// answer closes its connection. With a TLS configuration it speaks HTTPS only.
class FakePlatform : public QObject {
  Q_OBJECT

 public:
  explicit FakePlatform(const std::optional<QSslConfiguration>& tls = std::nullopt, QObject* parent = nullptr);
  ~FakePlatform() override;

  // "http://127.0.0.1:<port>" (https with TLS).
  QString address() const;
  void enqueue(const FakeAnswer& answer);
  const QList<RecordedRequest>& requests() const { return requests_; }
  // Runs the event loop until that many requests have arrived; false after 10 s.
  bool waitForRequests(qsizetype count) const;
  // Answers the oldest request that a silent step holds.
  void answerHeld(const FakeAnswer& answer);

 private:
  void accept();
  void read(QTcpSocket* socket);
  static void reply(QTcpSocket* socket, const FakeAnswer& answer);

  std::unique_ptr<QTcpServer> server_;
  bool tls_;
  std::deque<FakeAnswer> script_;
  QList<RecordedRequest> requests_;
  QMap<QTcpSocket*, QByteArray> buffers_;
  std::deque<QPointer<QTcpSocket>> held_;
};

}  // namespace zivora::test
