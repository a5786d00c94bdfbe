// A span of local days that a report covers: a half-open range with the key saying how it was chosen.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zivora {

// Immutable. A day is a local date: the presets and picked days run from the first moment of a date
// (firstMomentOf) and lengths count dates, so a day that the clock shortens, lengthens or starts
// after midnight still counts one.
class Period {
 public:
  Period(QString key, QDateTime start, QDateTime end);

  // "today", "week" (the last seven days, today included), "month", "last_month" or "year",
  // counted from the current local date; any other key gives the current month keyed "month".
  static Period preset(const QString& key);
  static Period preset(const QString& key, QDate today);

  // The whole days from first to last, both included, keyed "custom".
  static Period custom(QDate first, QDate last);

  const QString& key() const { return key_; }
  // Included.
  const QDateTime& start() const { return start_; }
  // Excluded.
  const QDateTime& end() const { return end_; }

  // "15 mars 2026", or "9 mars 2026 → 15 mars 2026" when the last day differs from the first.
  QString label() const;

  // The dates from start's up to end's, so a last day that end cuts short is dropped; from 1 to 100000.
  int days() const;

  bool contains(const QDateTime& moment) const;

  // The span of as many days that ends where this one starts, keyed "previous".
  Period previous() const;

  bool operator==(const Period& other) const = default;

 private:
  QString key_;
  QDateTime start_;
  QDateTime end_;
};

}  // namespace zivora
