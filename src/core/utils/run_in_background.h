// Runs a call off the UI thread and hands its outcome back to a receiver that may be gone by then.
#pragma once

#include <QException>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

namespace zivora {

// The text of a failure caught off the UI thread.
inline QString failureText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const QUnhandledException& wrapped) {
    return wrapped.exception() ? failureText(wrapped.exception()) : QStringLiteral("unknown error");
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// `call` runs on the thread pool; `done(result)` or `failed(text)` then runs on the receiver's
// thread, and neither runs once the receiver has been destroyed.
template <typename Call, typename Done, typename Failed>
void runInBackground(QObject* receiver, Call call, Done done, Failed failed) {
  using Result = decltype(call());
  auto* watcher = new QFutureWatcher<Result>(receiver);
  QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                   [watcher, done = std::move(done), failed = std::move(failed)]() mutable {
                     watcher->deleteLater();
                     std::exception_ptr failure;
                     try {
                       watcher->future().waitForFinished();
                     } catch (...) {
                       failure = std::current_exception();
                     }
                     if (failure) {
                       failed(failureText(failure));
                     } else {
                       done(watcher->result());
                     }
                   });
  watcher->setFuture(QtConcurrent::run(std::move(call)));
}

}  // namespace zivora
