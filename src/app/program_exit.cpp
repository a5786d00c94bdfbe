#include "app/program_exit.h"

#include <QDebug>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>

#include "app/service_container.h"

namespace zivora::app {

void ProgramExit::finish(ServiceContainer& services, int exitCode) {
  if (!QThreadPool::globalInstance()->waitForDone(int(grace.count()))) {
    qInfo().noquote() << "[HOST] Background work still running at exit: abandoned";
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
  services.clear();
}

}  // namespace zivora::app
