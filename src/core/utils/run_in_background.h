// Runs a database call off the UI thread and hands its outcome back to a receiver that may be gone by then.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <type_traits>
#include <utility>

#include "core/utils/background_failure.h"
#include "core/utils/database_threads.h"

namespace zivora {

namespace detail {

// `failed` takes the whole failure, or only its text.
template <typename Failed>
void deliverFailure(Failed& failed, const BackgroundFailure& failure) {
  if constexpr (std::is_invocable_v<Failed&, const BackgroundFailure&>) {
    failed(failure);
  } else {
    failed(failure.text());
  }
}

}  // namespace detail

// `call` runs on the database threads (databaseThreads); `done(result)` or `failed(failure)` then
// runs on the receiver's thread, and neither runs once the receiver has been destroyed; a call
// that returns nothing hands `done` nothing. `failed`
// takes a `const BackgroundFailure&`, which keeps a typed refusal whole, or a `const QString&`.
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
                       detail::deliverFailure(failed, BackgroundFailure(failure));
                     } else if constexpr (std::is_void_v<Result>) {
                       done();
                     } else {
                       done(watcher->result());
                     }
                   });
  watcher->setFuture(QtConcurrent::run(&databaseThreads(), std::move(call)));
}

}  // namespace zivora
