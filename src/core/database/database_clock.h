// The clock that the opening and the closing of a till's cash session are held to: the database's own.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zivora {

class AppDatabase;

// On PostgreSQL the server's clock is the one clock of every till sharing the database: a till
// whose own clock stands far from it would stamp its drawer's span over moments at which the other
// tills take money. A local SQLite file is one till's, whose own clock is the database's: nothing
// stands apart from it there.
class DatabaseClock {
 public:
  // How far a till's clock may stand from the server's when it opens or closes a cash session:
  // wide enough for clocks that drift a few seconds a day between settings, narrow enough that a
  // closing stamped ahead keeps the other tills' takings out of the drawer for two minutes at most.
  static constexpr qint64 kMostApartSeconds = 120;

  // An SQL expression for a statement the block runs anyway: the server's time now, in whole
  // seconds since the epoch; NULL on SQLite.
  static QString nowSql(const AppDatabase& database);
  // An SQL condition that holds when `moment` (an SQL expression of a time in whole seconds since the
  // epoch) stands no further than kMostApartSeconds from the server's clock; always on SQLite.
  static QString nearSql(const AppDatabase& database, const QString& moment);
  // Throws ClockApart when the time read (none on SQLite) stands more than kMostApartSeconds from
  // the till's `moment`.
  static void hold(const QDateTime& moment, const std::optional<qint64>& databaseSeconds);
};

}  // namespace zivora
