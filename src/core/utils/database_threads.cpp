#include "core/utils/database_threads.h"

#include <QThreadPool>

namespace zivora {

QThreadPool& databaseThreads() {
  // Calls on one DatabaseService are serialised on its connection; a second thread lets a call on
  // the local store or the platform link pass one that waits for the database. A call here waits
  // only on calls already running, never on one still queued.
  static QThreadPool pool;
  static const bool configured = [] {
    pool.setMaxThreadCount(2);
    pool.setObjectName(QStringLiteral("database"));
    return true;
  }();
  Q_UNUSED(configured);
  return pool;
}

}  // namespace zivora
