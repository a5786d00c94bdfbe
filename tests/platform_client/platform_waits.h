// Waiting for platform operations in tests: the event loop runs until the future is done.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <optional>

#include "platform_client/zivora_api_exception.h"

namespace zivora::test {

// Runs the event loop until the future is finished; false after 20 s.
template <typename T>
bool settles(const QFuture<T>& future) {
  const QDeadlineTimer deadline(20000);
  while (!future.isFinished()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The result; rethrows the operation's failure.
template <typename T>
T await(QFuture<T> future) {
  EXPECT_TRUE(settles(future)) << "the operation did not finish";
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();
  } else {
    return future.result();
  }
}

// The platform error the operation failed with; none when it succeeded or failed otherwise.
template <typename T>
std::optional<ZivoraApiException> platformFailure(QFuture<T> future) {
  try {
    await(std::move(future));
  } catch (const ZivoraApiException& failure) {
    return failure;
  }
  return std::nullopt;
}

}  // namespace zivora::test
