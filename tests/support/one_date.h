// What the program reads from the computer's own clock, where it takes no clock from the test, no test can stop: a
// run that crosses midnight would read two dates, the test's and the program's.
#pragma once

#include <QDate>

namespace zivora::test {

// `read(today)` run on one date of the computer's clock: again, on the new date, when the date turned while it ran
// (a day outlasts any test, so a second run keeps to one date). Gives what that run read, for the test to check.
template <typename Read>
auto readOnOneDate(Read read) {
  for (;;) {
    const QDate today = QDate::currentDate();
    auto result = read(today);
    if (QDate::currentDate() == today) return result;
  }
}

}  // namespace zivora::test
