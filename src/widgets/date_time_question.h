// Asks for a day, then for the time of day: the due dates of orders and rentals.
#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

class QWidget;

namespace zivora {

// A calendar from `first` to `last` starting on `current` (brought within the range); `chosen`
// runs with the picked day when the question is not cancelled.
void askDate(QWidget* parent, const QString& title, QDate current, QDate first, QDate last,
             std::function<void(QDate)> chosen);
// The day, then the time starting at `current`'s. A cancelled time keeps `current`'s hour and
// minute for the picked day; a cancelled day changes nothing. `chosen` may run after each step.
void askDateTime(QWidget* parent, const QString& title, const QDateTime& current, QDate first, QDate last,
                 std::function<void(QDateTime)> chosen);

}  // namespace zivora
