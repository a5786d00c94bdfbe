// A raw queue of its own on the test CUPS server (CUPS_SERVER, started by scripts/test.sh), whose
// device appends every job to a file of its own; removed again at the end of the test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace zivora::test {

class CupsTestQueue {
 public:
  // Fails the test (it never skips) when CUPS_SERVER is not set or the queue cannot be made.
  CupsTestQueue();
  ~CupsTestQueue();
  CupsTestQueue(const CupsTestQueue&) = delete;
  CupsTestQueue& operator=(const CupsTestQueue&) = delete;

  bool isValid() const { return valid_; }
  const QString& name() const { return name_; }

  // What the device wrote, once it holds at least `size` bytes or 20 s have passed.
  QByteArray waitForOutput(qsizetype size) const;

 private:
  // Named without the application's name, which may hold a space that a device address refuses.
  QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/zivora-cups-XXXXXX")};
  QString name_;
  QString output_;
  bool valid_ = false;
};

}  // namespace zivora::test
