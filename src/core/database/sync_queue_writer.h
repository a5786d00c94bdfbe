// Appends entries to the sync queue, the outbox of the link to the online platform.
#pragma once

#include <QString>
#include <vector>

namespace zivora {

class AppDatabase;
class JsonObject;

class SyncQueueWriter {
 public:
  struct Entry {
    QString action;
    const JsonObject& payload;
  };

  // A pending entry with a new id, retries 0 and the present time. Writers call it inside the
  // block that stores the record, so that a record never exists without its entry.
  static void append(const AppDatabase& database, const QString& action, const JsonObject& payload);
  // Several entries in one statement, in this order (a sale and the returns of its cart).
  static void append(const AppDatabase& database, const std::vector<Entry>& entries);
};

}  // namespace zivora
