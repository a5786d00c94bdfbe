// Every calendar the program shows is French with weeks from Monday, and every day or time field writes Latin digits,
// whatever the machine's language: the day picker and its time, the range picker, and the day field's pop-up.
#include "widgets/french_calendar.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QTimeEdit>

#include "support/french_calendar_checks.h"
#include "support/widget_helpers.h"
#include "widgets/date_range_dialog.h"
#include "widgets/day_picker.h"

namespace zivora::test {
namespace {

// English starts its weeks on Sunday, Algerian Arabic on Saturday, and Egyptian Arabic writes its own digits.
const char* const machineLocales[] = {"en_US", "ar_DZ", "ar_EG"};

TEST(FrenchCalendarTest, TheDayPickerAndItsTimeAreFrenchOnAnyMachine) {
  for (const char* machine : machineLocales) {
    SCOPED_TRACE(machine);
    const MachineLocale language(QString::fromLatin1(machine));
    bool calendarSeen = false;
    onNextModal<QDialog>([&](QDialog* picker) {
      const auto* calendar = picker->findChild<QCalendarWidget*>();
      calendarSeen = calendar != nullptr;
      if (calendarSeen) expectFrenchCalendar(*calendar);
      picker->accept();
      onNextModal<QDialog>([](QDialog* time) {
        const auto* field = time->findChild<QTimeEdit*>();
        EXPECT_EQ(field ? field->text() : QString(), QStringLiteral("14:05"));
        time->reject();
      });
    });
    QWidget owner;
    const std::optional<QDateTime> picked = pickDayAndTime(QStringLiteral("Date"), QDate(2026, 1, 1), QDate(2026, 12, 31),
                                                           QDateTime(QDate(2026, 3, 10), QTime(14, 5)), &owner);
    dropModalActions();
    EXPECT_TRUE(calendarSeen);
    EXPECT_EQ(picked, QDateTime(QDate(2026, 3, 10), QTime(14, 5)));
  }
}

TEST(FrenchCalendarTest, TheRangePickerIsFrenchOnAnyMachine) {
  for (const char* machine : machineLocales) {
    SCOPED_TRACE(machine);
    const MachineLocale language(QString::fromLatin1(machine));
    DateRangeDialog picker(QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 3, 2), QDate(2026, 3, 10));
    const auto* calendar = picker.findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    expectFrenchCalendar(*calendar);
  }
}

TEST(FrenchCalendarTest, TheDayFieldWritesLatinDigitsAndOpensTheFrenchCalendarOnAnyMachine) {
  for (const char* machine : machineLocales) {
    SCOPED_TRACE(machine);
    const MachineLocale language(QString::fromLatin1(machine));
    QWidget form;
    QDateEdit* field = dayField(QDate(2026, 3, 10), QDate(2026, 4, 1), QDate(2026, 12, 31), &form);
    EXPECT_EQ(field->text(), QStringLiteral("10/03/2026"));
    // The range widens to hold the day it starts on.
    EXPECT_EQ(field->minimumDate(), QDate(2026, 3, 10));
    EXPECT_EQ(field->maximumDate(), QDate(2026, 12, 31));
    ASSERT_TRUE(field->calendarPopup());
    expectFrenchCalendar(*field->calendarWidget());
    EXPECT_EQ(field->calendarWidget()->selectedDate(), QDate(2026, 3, 10));
  }
}

}  // namespace
}  // namespace zivora::test
