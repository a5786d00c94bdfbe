// The modal picker of one day on a calendar.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

namespace zivora {

// Shows a French calendar from `first` to `last` on `initial`; the day chosen with "OK", or none
// when the user cancels or closes the picker.
std::optional<QDate> pickDay(const QString& title, QDate first, QDate last, QDate initial, QWidget* parent);
// The day as pickDay (the initial day brought within the range), then the time of day starting at
// `current`'s; a cancelled time keeps `current`'s hour and minute for the day chosen, or with
// `timeRequired` gives none.
std::optional<QDateTime> pickDayAndTime(const QString& title, QDate first, QDate last, const QDateTime& current,
                                        QWidget* parent, bool timeRequired = false);

}  // namespace zivora
