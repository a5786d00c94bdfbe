// A small online platform for tests: an HTTP server on 127.0.0.1 that records every request and answers from a
// script, from a thread of its own.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrlQuery>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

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
  enum class Kind { Reply, Silent, Close, Trickle, Stream };

  Kind kind = Kind::Reply;
  int status = 200;
  QByteArray body = "{}";  // a stream's first bytes
  QByteArray contentType = "application/json";
  QByteArray location;  // sent as "Location" when set
  std::chrono::milliseconds delay{0};  // how long a reply waits, as a distant platform would (a trickle: between bytes)
  // A stream: what follows its first bytes `pieces` times (without end when none), then its last bytes.
  QByteArray piece;
  std::optional<qint64> pieces;
  QByteArray tail;

  static FakeAnswer json(int status, const QJsonValue& value);
  static FakeAnswer text(int status, QByteArray body, QByteArray contentType = "text/plain");
  // 301, 302, 303, 307 or 308 to that address.
  static FakeAnswer redirect(QByteArray location, int status = 302);
  // The head at once, then the body one byte every `every`.
  static FakeAnswer trickle(QByteArray body, std::chrono::milliseconds every);
  // A 200 JSON answer of `head`, `piece` `pieces` times (without end when none) and `tail`, written as fast as the
  // client takes it, in chunks: an answer of any size that the fake platform never holds whole.
  static FakeAnswer stream(QByteArray head, QByteArray piece, std::optional<qint64> pieces, QByteArray tail = {});
  // A 200 whose body never ends: data as fast as the client takes it, in chunks.
  static FakeAnswer endless();
  // Keeps the connection open and never answers (until answerHeld()).
  static FakeAnswer silent();
  // Closes the connection at once, without a byte. The client sends a GET so closed once more, so
  // a GET takes two of these.
  static FakeAnswer close();
};

// Each request takes the next answer of the script; with none left it gets 200 and {}. Every
// answer closes its connection. With a TLS configuration it speaks HTTPS only. Its connections are
// read and answered on a thread of its own, as a distant platform's would be: writing pages of tens
// of megabytes is no work of the thread a test watches. The requests are recorded on the thread
// that made it, as its event loop turns; requests() changes only then.
class FakePlatform : public QObject {
  Q_OBJECT

 public:
  explicit FakePlatform(const std::optional<QSslConfiguration>& tls = std::nullopt, QObject* parent = nullptr);
  ~FakePlatform() override;

  // "http://127.0.0.1:<port>" (https with TLS).
  QString address() const { return address_; }
  // An https address on this machine whose connections are taken and never answered: the client's
  // TLS handshake never ends, so its request is never sent.
  QString stalledAddress();
  void enqueue(const FakeAnswer& answer);
  // The answer to requests that find the script empty (200 and {} until set).
  void answerAlways(const FakeAnswer& answer);
  const QList<RecordedRequest>& requests() const { return requests_; }
  // Runs the event loop until that many requests have arrived; false after 10 s.
  bool waitForRequests(qsizetype count) const;
  // Answers the oldest request that a silent step holds.
  void answerHeld(const FakeAnswer& answer);
  // The requests that silent steps hold whose client has not given them up.
  qsizetype heldOpen() const;

 private:
  class Server;

  // The answer to the request that has just arrived.
  FakeAnswer nextAnswer();
  // Runs `work` on the server's thread and waits until it is done.
  void onServerThread(const std::function<void()>& work) const;

  QThread thread_;
  Server* server_;  // lives on thread_ and goes with it
  QString address_;
  std::mutex scriptMutex_;  // the script is read on the server's thread
  FakeAnswer fallback_;
  std::deque<FakeAnswer> script_;
  QList<RecordedRequest> requests_;
};

}  // namespace zivora::test
