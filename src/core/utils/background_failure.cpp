#include "core/utils/background_failure.h"

#include <QException>

namespace zivora {

namespace {

std::exception_ptr unwrapped(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const QUnhandledException& wrapped) {
    return wrapped.exception() ? unwrapped(wrapped.exception()) : failure;
  } catch (...) {
    return failure;
  }
}

}  // namespace

BackgroundFailure::BackgroundFailure(std::exception_ptr failure) : failure_(unwrapped(std::move(failure))) {}

QString BackgroundFailure::text() const {
  try {
    std::rethrow_exception(failure_);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace zivora
