// Appends entries to the sync queue, the outbox of the link to the online platform.
#pragma once

#include <QString>

namespace zivora {

class AppDatabase;
class JsonObject;

class SyncQueueWriter {
 public:
  // A pending entry with a new id, retries 0 and the present time. Writers call it inside the
  // block that stores the record, so that a record never exists without its entry.
  static void append(const AppDatabase& database, const QString& action, const JsonObject& payload);
};

}  // namespace zivora
