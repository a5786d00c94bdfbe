// The calendar of every date the program asks for, and the field of one day that opens it.
#pragma once

#include <QDate>

class QCalendarWidget;
class QDateEdit;
class QWidget;

namespace zivora {

// French month and day names and weeks that start on Monday, whatever the machine's language and first weekday.
QCalendarWidget* frenchCalendar(QWidget* parent = nullptr);
// A day written "dd/MM/yyyy" with Latin digits, from `first` to `last` (widened to hold `day`); its button opens the
// French calendar.
QDateEdit* dayField(QDate day, QDate first, QDate last, QWidget* parent);

}  // namespace zivora
