// Hands the outcome of a platform operation back to a receiver that may be gone by then.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <utility>

namespace zivora {

// `done(future)` runs on the receiver's thread once the future has finished, failed or been
// cancelled, and never once the receiver has been destroyed.
template <typename T, typename Done>
void whenFinished(QObject* receiver, QFuture<T> future, Done done) {
  auto* watcher = new QFutureWatcher<T>(receiver);
  QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)]() mutable {
    watcher->deleteLater();
    done(watcher->future());
  });
  watcher->setFuture(std::move(future));
}

}  // namespace zivora
