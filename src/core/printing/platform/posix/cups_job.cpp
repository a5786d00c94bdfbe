#include "core/printing/platform/posix/cups_job.h"

#include <cups/cups.h>

#include <QDeadlineTimer>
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

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};

}  // namespace

PrintResult CupsJob::submit(const QString& queue, const QString& title, const char* format,
                            const QByteArray& data, std::chrono::milliseconds answerTimeout) {
  const QByteArray name = queue.toUtf8();
  const QByteArray jobTitle = title.toUtf8();
  const QString server = QString::fromUtf8(cupsServer());
  AnswerWait wait{QDeadlineTimer(answerTimeout)};
  const auto gaveUp = [&](const QString& step) {
    return PrintResult::noAnswer(u"no answer from the print server "_s + server + u" "_s + step +
                                 u" within "_s + QString::number(answerTimeout.count()) +
                                 u" ms"_s);
  };

  int cancelled = 0;
  std::unique_ptr<http_t, HttpClose> http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                   int(answerTimeout.count()), &cancelled));
  if (!http) {
    return PrintResult::failed(u"the print server "_s + server + u" cannot be reached: "_s +
                               lastCupsError());
  }
  // The callback runs whenever the server has been silent for a second.
  httpSetTimeout(http.get(), std::min(1.0, answerTimeout.count() / 1000.0), keepWaiting, &wait);

  const int job = cupsCreateJob(http.get(), name.constData(), jobTitle.constData(), 0, nullptr);
  if (job == 0) {
    if (wait.expired) return gaveUp(u"creating the job"_s);
    return PrintResult::failed(u"queue \""_s + queue + u"\" refused the job: "_s + lastCupsError());
  }
  const auto abandon = [&](PrintResult result) {
    // On a fresh connection: the one in use may be in the middle of a request.
    std::unique_ptr<http_t, HttpClose> other(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                          cupsEncryption(), 1, 1000, nullptr));
    if (other) cupsCancelJob2(other.get(), name.constData(), job, 0);
    return result;
  };

  if (cupsStartDocument(http.get(), name.constData(), job, jobTitle.constData(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    if (wait.expired) return abandon(gaveUp(u"starting the document"_s));
    return abandon(PrintResult::failed(u"queue \""_s + queue + u"\" refused the document: "_s +
                                       lastCupsError()));
  }
  if (cupsWriteRequestData(http.get(), data.constData(), size_t(data.size())) !=
      HTTP_STATUS_CONTINUE) {
    if (wait.expired) return abandon(gaveUp(u"while receiving the data"_s));
    return abandon(PrintResult::failed(u"queue \""_s + queue + u"\" did not take all "_s +
                                       QString::number(data.size()) + u" bytes: "_s +
                                       lastCupsError()));
  }
  if (cupsFinishDocument(http.get(), name.constData()) > IPP_STATUS_OK_CONFLICTING) {
    if (wait.expired) return abandon(gaveUp(u"after the data"_s));
    return abandon(PrintResult::failed(u"queue \""_s + queue + u"\" did not accept the job: "_s +
                                       lastCupsError()));
  }
  return PrintResult::printed();
}

}  // namespace zivora::printing
