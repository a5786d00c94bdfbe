// Runs a piece of a test in a child process as a user who is not root, so that file permissions apply.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace zivora::testing {

struct ChildOutcome {
  QByteArray result;  // what the work returned
  QStringList log;    // the Qt messages the child printed, in order
};

// Forks; the child drops to the user "nobody" when the tests run as root (and stays the user it
// is otherwise), runs the work and hands back its result and its log lines. Throws
// std::runtime_error when the child cannot be started, cannot drop its rights, or does not
// finish normally (the work throwing counts as that).
ChildOutcome runUnprivileged(const std::function<QByteArray()>& work);

// The user and group the child runs as, for handing it folders and files.
uid_t unprivilegedUser();
gid_t unprivilegedGroup();

// Gives the path to the child's user (when the tests run as root) and sets its mode.
void handToUnprivileged(const QString& path, mode_t mode);

}  // namespace zivora::testing
