#include "widgets/french_calendar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <algorithm>

#include "core/utils/french_formats.h"

namespace zivora {

QCalendarWidget* frenchCalendar(QWidget* parent) {
  auto* calendar = new QCalendarWidget(parent);
  calendar->setLocale(frenchLocale());
  // A calendar takes its first weekday from the machine's language when it is made, and keeps it when the locale it
  // inherits was French already.
  calendar->setFirstDayOfWeek(frenchLocale().firstDayOfWeek());
  return calendar;
}

QDateEdit* dayField(QDate day, QDate first, QDate last, QWidget* parent) {
  auto* field = new QDateEdit(day, parent);
  // The machine's language would write the day in its own digits.
  field->setLocale(frenchLocale());
  field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  field->setCalendarPopup(true);
  field->setCalendarWidget(frenchCalendar());
  field->setDateRange(std::min(first, day), std::max(last, day));
  field->setDate(day);
  return field;
}

}  // namespace zivora
