#include "app/program_exit.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/services/service_container.h"
#include "core/utils/database_threads.h"

namespace zivora::app {

namespace {

// What is left of the moment, for a pool's wait.
int remaining(const QDeadlineTimer& deadline) { return int(std::max<qint64>(0, deadline.remainingTime())); }

}  // namespace

void ProgramExit::finish(ServiceContainer& services, int exitCode) {
  // One moment for both pools, not one each.
  const QDeadlineTimer deadline(grace);
  const bool ended = databaseThreads().waitForDone(remaining(deadline)) &&
                     QThreadPool::globalInstance()->waitForDone(remaining(deadline));
  if (!ended) {
    qInfo().noquote() << "[HOST] Background work still running at exit: abandoned";
    std::fflush(nullptr);
    // Neither the services nor the pools are destroyed: a pool's destructor would wait for the call.
    std::_Exit(exitCode);
  }
  services.clear();
}

}  // namespace zivora::app
