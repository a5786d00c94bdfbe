// The small thread pool that runs the database calls of the user interface.
#pragma once

class QThreadPool;

namespace zivora {

// Apart from Qt's global pool, so that calls waiting on a stalled server never hold the threads
// that hashing, pictures and printing use: on a two-core till the global pool has two threads.
QThreadPool& databaseThreads();

}  // namespace zivora
