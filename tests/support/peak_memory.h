// The peak resident memory of this process, read from Linux's /proc.
#pragma once

#include <QFile>
#include <QtGlobal>

namespace zivora::test {

// In kB; `reset` first brings the peak back to the present use.
inline qint64 peakResidentKb(bool reset = false) {
  if (reset) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  }
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return 0;
}

}  // namespace zivora::test
