#include "core/printing/platform/posix/cups_job.h"

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// What the server's answer waits on: the deadline, and whether it passed.
struct AnswerWait {
  QDeadlineTimer deadline;
  bool expired = false;
};

int keepWaiting(http_t*, void* userData) {
  auto* wait = static_cast<AnswerWait*>(userData);
  if (wait->deadline.hasExpired()) wait->expired = true;
  return wait->expired ? 0 : 1;
}

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// A connection to the configured server whose every wait ends at `wait`'s deadline.
std::unique_ptr<http_t, HttpClose> connect(AnswerWait& wait, std::chrono::milliseconds timeout) {
  int cancelled = 0;
  std::unique_ptr<http_t, HttpClose> http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                       cupsEncryption(), 1, int(timeout.count()),
                                                       &cancelled));
  // The callback runs whenever the server has been silent for a second.
  if (http) httpSetTimeout(http.get(), std::min(1.0, timeout.count() / 1000.0), keepWaiting, &wait);
  return http;
}

}  // namespace

PrintResult CupsJob::submit(const QString& queue, const QString& title, const char* format,
                            const QByteArray& data, std::chrono::milliseconds answerTimeout) {
  const QString server = QString::fromUtf8(cupsServer());
  const QByteArray name = queue.toUtf8();
  const QByteArray jobTitle = title.toUtf8();
  AnswerWait wait{QDeadlineTimer(answerTimeout)};
  const std::unique_ptr<http_t, HttpClose> http = connect(wait, answerTimeout);
  if (!http) {
    return PrintResult::failed(u"the print server "_s + server + u" cannot be reached: "_s +
                               QString::fromUtf8(cupsLastErrorString()));
  }
  const auto failure = [&](const QString& what) {
    if (wait.expired) {
      return PrintResult::noAnswer(u"no answer from the print server "_s + server + u" within "_s +
                                   QString::number(answerTimeout.count()) + u" ms"_s);
    }
    return PrintResult::failed(u"queue \""_s + queue + u"\" "_s + what + u": "_s +
                               QString::fromUtf8(cupsLastErrorString()));
  };

  // Create-Job sent by hand on this connection: the client library's own call first looks the
  // queue up on a connection of its own, which would wait on a silent server without bound.
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name.constData());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobTitle.constData());
  const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(queue);
  // cupsDoRequest frees the request.
  const std::unique_ptr<ipp_t, IppDelete> created(cupsDoRequest(http.get(), request, resource.constData()));
  ipp_attribute_t* jobId = created ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
  if (cupsLastError() > IPP_STATUS_OK_CONFLICTING || !jobId) return failure(u"refused the job"_s);
  const int job = ippGetInteger(jobId, 0);

  const auto abandon = [&](PrintResult result) {
    // On a connection of its own, with a short bound of its own: the job's may be mid-request.
    AnswerWait cancelWait{QDeadlineTimer(std::chrono::milliseconds(2000))};
    if (const auto other = connect(cancelWait, std::chrono::milliseconds(2000))) {
      cupsCancelJob2(other.get(), name.constData(), job, 0);
    }
    return result;
  };
  if (cupsStartDocument(http.get(), name.constData(), job, jobTitle.constData(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    return abandon(failure(u"refused the document"_s));
  }
  if (cupsWriteRequestData(http.get(), data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE) {
    return abandon(failure(u"did not take all "_s + QString::number(data.size()) + u" bytes"_s));
  }
  if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_CONFLICTING) {
    return abandon(failure(u"did not accept the job"_s));
  }
  return PrintResult::printed();
}

}  // namespace zivora::printing
