// The daily numbers of sales and returns: 1 for the first of its kind on the shop's day, counting up through the day.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/shop_time_zone.h"

namespace zivora {

class AppDatabase;

// The shop's day that one write's numbers count in: the date of `moment` in the shop's zone as the till read it. The
// draw of a number checks, in its own statement, that the settings still keep that zone; when another till changed it
// since, the zone is read again (`readAgain`, which also keeps it for the till) and the number drawn in the new day, so
// that no till gives a number, nor prints a code, in a zone the shop has left.
class NumberedDay {
 public:
  using ReadZone = std::function<ShopTimeZone(const AppDatabase&)>;
  // How often a write reads the zone anew, each time another till changed it since, before it gives up
  // (ShopTimeZoneChanged::atEveryDraw).
  static constexpr int kReadsAgain = 3;

  NumberedDay(ShopTimeZone zone, QDateTime moment, ReadZone readAgain)
      : zone_(std::move(zone)), moment_(std::move(moment)), readAgain_(std::move(readAgain)) {}

  const ShopTimeZone& zone() const { return zone_; }
  ShopTimeZone::Day day() const { return zone_.dayOf(moment_); }
  void readAgain(const AppDatabase& database) { zone_ = readAgain_(database); }

 private:
  ShopTimeZone zone_;
  QDateTime moment_;
  ReadZone readAgain_;
};

// On PostgreSQL the tills share one counter row per kind, drawn and committed on its own just before the write that
// stores the number takes the database-wide lock, so that the lock never waits on that trip; a write that then fails
// leaves a gap. A SQLite file keeps no counter: a number there is the day's highest stored + 1, and only the write's
// own exclusive transaction may count it, since two sale jobs of one till, or two programs on one file, that counted
// before their writes would count the same number.
//
// One object holds the numbers of one kind that one write stores, each given by its caller or left at 0 to be drawn.
// Every till counts in the same day, the shop's (ShopTimeZone): the shared counters keep a row for each date, named
// after its first moment, and the floor is the highest number stored within the moments of that date, which several
// spans make where the shop's zone changed within it: no number comes twice on a date already counted.
class DailyNumbers {
 public:
  // "sale" numbers sales; any other kind numbers returns.
  static const QString kSale;
  static const QString kReturn;
  // The shared counter's row of a kind's numbers on the shop's date that starts at `firstMoment`.
  static QString counterId(const QString& kind, const QDateTime& firstMoment);

  // The kind's next number: drawn and consumed from the counter on PostgreSQL, where a failure fails the call; on
  // SQLite the day's highest stored + 1, which nothing has taken yet.
  static qint64 next(const AppDatabase& database, const QString& kind, NumberedDay& day);

  // Draws the numbers left at 0 at once on PostgreSQL; on SQLite they wait for `drawInWrite`. `riding`, a scalar
  // subquery, is read by the first draw from the counter in its own statement, so that what the write needs to know
  // before its lock costs no trip of its own. `day` is shared with the write's other numbers and outlives this object.
  DailyNumbers(const AppDatabase& database, QString kind, std::vector<qint64> given, NumberedDay& day,
               const QString& riding = {});
  // Inside the write's own transaction, before its first insert: on SQLite, the numbers left at 0 count on from the
  // day's highest stored (again at each try of the write). Whether it drew any: the zone kept was then checked under
  // the write's own lock.
  bool drawInWrite();
  qint64 operator[](size_t index) const { return numbers_[index]; }
  // What `riding` read (a null string for NULL); nothing when no number was drawn from the counter.
  const std::optional<QString>& ridden() const { return ridden_; }

 private:
  static qint64 next(const AppDatabase& database, const QString& kind, NumberedDay& day, const QString& riding,
                     std::optional<QString>& ridden);

  const AppDatabase& database_;
  QString kind_;
  std::vector<qint64> given_;
  NumberedDay& day_;
  std::vector<qint64> numbers_;
  std::optional<QString> ridden_;
};

}  // namespace zivora
