// Whether a money row counts in a cash session that is already closed, whose figures must then stay as they were counted.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zivora {

class AppDatabase;

class ClosedCashSession {
 public:
  // A row stamped with a session counts in that session only; a row stamped with none counts,
  // by its moment, in every session whose opening-to-closing window covers it.
  static bool holds(const AppDatabase& database, const std::optional<QString>& sessionId, const QDateTime& moment);
};

}  // namespace zivora
