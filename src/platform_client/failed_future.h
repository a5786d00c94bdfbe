// A future that has already failed with the given error.
#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>

namespace zivora {

template <typename T, typename Error>
QFuture<T> failedFuture(const Error& error) {
  QPromise<T> promise;
  promise.start();
  promise.setException(std::make_exception_ptr(error));
  promise.finish();
  return promise.future();
}

}  // namespace zivora
