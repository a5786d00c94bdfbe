#include "support/cups_test_queue.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <optional>

namespace zivora::test {

namespace {

// Runs a CUPS administration command against the test server; its error output when it fails.
std::optional<QString> administer(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("lpadmin"), arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
  }
  return std::nullopt;
}

}  // namespace

// The device address takes the folder's path as it is: a program whose name has a blank ("Zivora
// Pro") would otherwise give the default temporary folder a blank, which CUPS refuses.
CupsTestQueue::CupsTestQueue() : folder_(QDir::tempPath() + QStringLiteral("/zivora-cups-XXXXXX")) {
  if (qEnvironmentVariable("CUPS_SERVER").isEmpty()) {
    ADD_FAILURE() << "CUPS_SERVER is not set. The printing cases need the test CUPS server: run "
                     "./scripts/test.sh, or start one with scripts/cups-test-server.sh start <dir> "
                     "and export the address it prints as CUPS_SERVER.";
    return;
  }
  if (!folder_.isValid()) {
    ADD_FAILURE() << "no temporary folder for the queue's output";
    return;
  }
  // The scheduler's backends run as another user, who must be able to write here.
  QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther);
  name_ = QStringLiteral("zivora-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  output_ = folder_.filePath(QStringLiteral("jobs.bin"));
  if (const std::optional<QString> error = administer(
          {QStringLiteral("-p"), name_, QStringLiteral("-E"), QStringLiteral("-v"),
           QStringLiteral("zivoratest:") + output_})) {
    ADD_FAILURE() << "the test queue cannot be made: " << error->toStdString();
    return;
  }
  valid_ = true;
}

CupsTestQueue::~CupsTestQueue() {
  if (valid_) administer({QStringLiteral("-x"), name_});
}

QByteArray CupsTestQueue::waitForOutput(qsizetype size) const {
  const QDeadlineTimer deadline(20000);
  QByteArray content;
  do {
    QFile file(output_);
    if (file.open(QIODevice::ReadOnly)) content = file.readAll();
    if (content.size() >= size) break;
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  return content;
}

}  // namespace zivora::test
