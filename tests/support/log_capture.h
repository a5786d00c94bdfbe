// Collects the program's console lines while a test runs, from every thread.
#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace zivora::test {

// Installs itself as the message handler for its lifetime; one at a time.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList lines() const;
  // The lines that begin with `prefix`, in order.
  QStringList linesStartingWith(const QString& prefix) const;
  int count(const QString& line) const { return int(lines().count(line)); }

 private:
  static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

  QtMessageHandler previous_;
};

}  // namespace zivora::test
