/*
 * Asks for a day, or a day and then a time, and returns the answer to the caller directly. Each
 * dialog lives on the stack and runs its own event loop in exec(), so the call blocks while the
 * rest of the program goes on handling events. An empty optional means that there is no answer.
 * The second question reuses the first for its day and looks again at the parent before it opens
 * another dialog.
 */
#include "widgets/day_picker.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/utils/french_formats.h"
#include "widgets/dialog_buttons.h"
#include "widgets/french_calendar.h"

namespace zivora {

namespace {

// "Annuler" and "OK" under the picker's field.
void addPickerAnswers(QDialog& picker, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(&picker);
  asWayOut(buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole));
  asAction(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &picker, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &picker, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace

std::optional<QDate> pickDay(const QString& title, QDate first, QDate last, QDate initial, QWidget* parent) {
  QDialog picker(parent);
  picker.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&picker);
  QCalendarWidget* calendar = frenchCalendar(&picker);
  calendar->setDateRange(first, last);
  // `initial` is passed on as it is; a caller that may hold a day outside the range has to clamp
  // it first, as pickDayAndTime does.
  calendar->setSelectedDate(initial);
  layout->addWidget(calendar);
  addPickerAnswers(picker, layout);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return calendar->selectedDate();
}

std::optional<QDateTime> pickDayAndTime(const QString& title, QDate first, QDate last, const QDateTime& current,
                                        QWidget* parent, bool timeRequired) {
  // Events handled during the first dialog may destroy the parent; the QPointer then turns null.
  const QPointer<QWidget> owner(parent);
  // std::clamp needs `first` no later than `last`.
  const std::optional<QDate> day = pickDay(title, first, last, std::clamp(current.date(), first, last), parent);
  if (!day) return std::nullopt;
  QDateTime chosen(*day, current.time());
  // Without an owner the time is not asked, and the result is the one a cancelled time gives. A
  // null `parent` ends here too.
  if (!owner) return timeRequired ? std::nullopt : std::optional<QDateTime>(chosen);
  QDialog picker(owner);
  picker.setWindowTitle(QStringLiteral("Heure"));
  auto* layout = new QVBoxLayout(&picker);
  auto* time = new QTimeEdit(current.time(), &picker);
  // The machine's language would write the time in its own digits.
  time->setLocale(frenchLocale());
  time->setDisplayFormat(QStringLiteral("HH:mm"));
  time->setAccessibleName(QStringLiteral("Heure"));
  layout->addWidget(time);
  addPickerAnswers(picker, layout);
  // With 14:30 as the current time and the 12th picked, cancelling here returns the 12th at 14:30,
  // or nothing if the time is required.
  if (picker.exec() == QDialog::Accepted) {
    chosen.setTime(time->time());
  } else if (timeRequired) {
    return std::nullopt;
  }
  return chosen;
}

}  // namespace zivora
