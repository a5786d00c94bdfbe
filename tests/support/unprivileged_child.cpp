/*
 * Forks the test process, gives up root in the child and runs the work there, then sends its
 * result and Qt messages back through a pipe. The parent reads the pipe to its end, checks the
 * exit status and only then decodes the message. The work runs on a copy of the parent's memory,
 * so variables it changes keep their old values in the parent.
 */
#include "support/unprivileged_child.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDataStream>
#include <QIODevice>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace zivora::testing {

namespace {

// Filled after the fork, in the child's memory, so the parent's copy stays empty.
QStringList childLog;

void recordInChild(QtMsgType, const QMessageLogContext&, const QString& message) { childLog << message; }

bool writeAll(int descriptor, const QByteArray& bytes) {
  qsizetype written = 0;
  // One write may take only part of a large message; the next continues where it stopped.
  while (written < bytes.size()) {
    const ssize_t chunk = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
    if (chunk < 0 && errno == EINTR) continue;
    if (chunk <= 0) return false;
    written += chunk;
  }
  return true;
}

[[noreturn]] void runChild(int descriptor, const std::function<QByteArray()>& work) {
  // The groups change before the user, because after setuid the process has lost the right to
  // change them. Both id lookups also count on still being root: otherwise they return the current
  // ids.
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup()) != 0 || ::setuid(unprivilegedUser()) != 0)) {
    ::_exit(3);
  }
  qInstallMessageHandler(recordInChild);
  QByteArray result;
  try {
    result = work();
  } catch (const std::exception& error) {
    ::fprintf(stderr, "the unprivileged work failed: %s\n", error.what());
    ::_exit(4);
  } catch (...) {
    ::_exit(4);
  }
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << result << childLog;
  // _exit: the child leaves without running the parent's exit handlers (test reports, leak checks).
  ::_exit(writeAll(descriptor, message) ? 0 : 5);
}

}  // namespace

uid_t unprivilegedUser() {
  if (::geteuid() != 0) return ::geteuid();
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? nobody->pw_uid : 65534;
}

gid_t unprivilegedGroup() {
  if (::geteuid() != 0) return ::getegid();
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? nobody->pw_gid : 65534;
}

void handToUnprivileged(const QString& path, mode_t mode) {
  const QByteArray native = path.toLocal8Bit();
  if ((::geteuid() == 0 && ::chown(native.constData(), unprivilegedUser(), unprivilegedGroup()) != 0) ||
      ::chmod(native.constData(), mode) != 0) {
    throw std::runtime_error("cannot hand " + path.toStdString() + " to the unprivileged user");
  }
}

ChildOutcome runUnprivileged(const std::function<QByteArray()>& work) {
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe for the child");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork the child");
  if (child == 0) {
    ::close(pipe[0]);
    runChild(pipe[1], work);
  }
  ::close(pipe[1]);
  // The pipe is drained before waitpid: a child whose message exceeds the pipe's capacity blocks
  // in write until it is read, so waiting first would hang both.
  QByteArray message;
  char buffer[4096];
  for (;;) {
    const ssize_t chunk = ::read(pipe[0], buffer, sizeof buffer);
    if (chunk < 0 && errno == EINTR) continue;
    if (chunk <= 0) break;
    message.append(buffer, chunk);
  }
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // This is the raw wait status, not the exit code: on Linux, exit code 4 shows as 1024.
    throw std::runtime_error("the unprivileged child failed (status " + std::to_string(status) + ")");
  }
  ChildOutcome outcome;
  QDataStream in(message);
  in >> outcome.result >> outcome.log;
  return outcome;
}

}  // namespace zivora::testing
