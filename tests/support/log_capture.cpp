/*
 * Lines logged through Qt's message handler, from whichever thread, go into one list shared by the
 * process and guarded by a mutex; readers get copies.
 */
#include "support/log_capture.h"

#include <mutex>

namespace zivora::test {

namespace {

std::mutex linesMutex;
QStringList capturedLines;

}  // namespace

LogCapture::LogCapture() {
  std::lock_guard lock(linesMutex);
  // Emptied before the handler goes in, so lines of an earlier capture never count.
  capturedLines.clear();
  previous_ = qInstallMessageHandler(&LogCapture::record);
}

LogCapture::~LogCapture() { qInstallMessageHandler(previous_); }

void LogCapture::record(QtMsgType, const QMessageLogContext&, const QString& message) {
  std::lock_guard lock(linesMutex);
  capturedLines << message;
}

QStringList LogCapture::lines() const {
  std::lock_guard lock(linesMutex);
  return capturedLines;
}

QStringList LogCapture::linesStartingWith(const QString& prefix) const {
  QStringList matching;
  for (const QString& line : lines()) {
    if (line.startsWith(prefix)) matching << line;
  }
  return matching;
}

}  // namespace zivora::test
