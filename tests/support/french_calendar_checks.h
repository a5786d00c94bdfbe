// A calendar read as a person reads it, under a machine language chosen by the test.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLocale>
#include <QTableView>
#include <QToolButton>

namespace zivora::test {

// The machine's language while it lives: what a widget made meanwhile takes as its own when it is given none.
class MachineLocale {
 public:
  explicit MachineLocale(const QString& name) : previous_(QLocale()) { QLocale::setDefault(QLocale(name)); }
  ~MachineLocale() { QLocale::setDefault(previous_); }
  MachineLocale(const MachineLocale&) = delete;
  MachineLocale& operator=(const MachineLocale&) = delete;

 private:
  QLocale previous_;
};

// The names over the days' columns, left to right, and the month its button shows.
struct CalendarTexts {
  QStringList dayNames;
  QString month;
};

inline CalendarTexts calendarTexts(const QCalendarWidget& calendar) {
  CalendarTexts texts;
  if (const auto* view = calendar.findChild<QTableView*>()) {
    const QAbstractItemModel* days = view->model();
    for (int column = 0; column < days->columnCount(); ++column) {
      const QString name = days->index(0, column).data().toString();
      if (!name.isEmpty()) texts.dayNames << name;
    }
  }
  for (const QToolButton* button : calendar.findChildren<QToolButton*>()) {
    if (button->objectName() == QLatin1String("qt_calendar_monthbutton")) texts.month = button->text();
  }
  return texts;
}

// The calendar shows French month and day names, its weeks starting on Monday.
inline void expectFrenchCalendar(const QCalendarWidget& calendar) {
  const QLocale french(QLocale::French, QLocale::France);
  EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
  const CalendarTexts texts = calendarTexts(calendar);
  ASSERT_EQ(texts.dayNames.size(), 7) << texts.dayNames.join(u' ').toStdString();
  EXPECT_EQ(texts.dayNames.front(), french.dayName(Qt::Monday, QLocale::ShortFormat));
  EXPECT_EQ(texts.dayNames.back(), french.dayName(Qt::Sunday, QLocale::ShortFormat));
  EXPECT_EQ(texts.month, french.standaloneMonthName(calendar.monthShown()));
}

}  // namespace zivora::test
