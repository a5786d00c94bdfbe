// Runs a database call off the UI thread and hands its outcome back to a receiver that may be gone by then.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "core/utils/background_failure.h"
#include "core/utils/database_threads.h"

namespace zivora {

// The objects an answer touches: it runs on the first one's thread, and is dropped once any of
// them has been destroyed. A controller that answers a dialog names both, `{this, dialog}`, so
// that closing the dialog while the call runs drops the answer instead of reaching a dead window.
// A null one after the first is left out.
class Receivers {
 public:
  Receivers(QObject* receiver) : first_(receiver) {}
  Receivers(std::initializer_list<QObject*> receivers) : first_(*receivers.begin()) {
    for (auto it = receivers.begin() + 1; it != receivers.end(); ++it) {
      if (*it) others_.append(QPointer<QObject>(*it));
    }
  }

  QObject* first() const { return first_; }
  bool alive() const {
    for (const QPointer<QObject>& other : others_) {
      if (other.isNull()) return false;
    }
    return true;
  }

 private:
  QObject* first_;
  QList<QPointer<QObject>> others_;
};

namespace detail {

// `failed` takes the whole failure, or only what a screen may show of it.
template <typename Failed>
void deliverFailure(Failed& failed, const BackgroundFailure& failure) {
  if constexpr (std::is_invocable_v<Failed&, const BackgroundFailure&>) {
    failed(failure);
  } else {
    failed(failure.screenText());
  }
}

}  // namespace detail

// `call` runs on the database threads (databaseThreads); `done(result)` or `failed(failure)` then
// runs on the first receiver's thread, and neither runs once any receiver has been destroyed; a
// call that returns nothing hands `done` nothing. `done` and `failed` touch only the receivers
// (and what they own) and values: whatever else they reach must be named among the receivers. `failed`
// takes a `const BackgroundFailure&`, which keeps a typed refusal whole, or a `const QString&`: the
// text a screen may show (BackgroundFailure::screenText), never an engine's own.
template <typename Call, typename Done, typename Failed>
void runInBackground(Receivers receivers, Call call, Done done, Failed failed) {
  using Result = decltype(call());
  QObject* receiver = receivers.first();
  auto* watcher = new QFutureWatcher<Result>(receiver);
  QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                   [watcher, receivers, done = std::move(done), failed = std::move(failed)]() mutable {
                     watcher->deleteLater();
                     if (!receivers.alive()) return;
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
