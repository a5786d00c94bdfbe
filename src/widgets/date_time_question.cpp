/*
 * Asks for a date, and if wanted a time, in dialogs that do not block the caller. A shared helper
 * wraps any field in a dialog that deletes itself on closing and runs a callback on acceptance.
 * The date and time question chains two of these, and reports after the first as well as after the
 * second.
 */
#include "widgets/date_time_question.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace zivora {

namespace {

// A small dialog around `field` with "OK" and "Annuler"; `accepted` runs on "OK".
void ask(QWidget* parent, const QString& title, QWidget* field, std::function<void()> accepted) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  auto* layout = new QVBoxLayout(dialog);
  // The dialog owns the field from here on, so the field is deleted with it.
  field->setParent(dialog);
  layout->addWidget(field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
  for (QAbstractButton* button : buttons->buttons()) button->setAccessibleName(button->text());
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // The callbacks read the field through a plain pointer; that holds because the field is a child
  // of the dialog that sends the signal.
  QObject::connect(dialog, &QDialog::accepted, dialog, std::move(accepted));
  dialog->open();
}

}  // namespace

void askDate(QWidget* parent, const QString& title, QDate current, QDate first, QDate last,
             std::function<void(QDate)> chosen) {
  auto* calendar = new QCalendarWidget;
  calendar->setDateRange(first, last);
  // Needs `first` no later than `last`. With a range from the 10th to the 20th, the 3rd becomes
  // the 10th.
  calendar->setSelectedDate(std::clamp(current, first, last));
  calendar->setAccessibleName(title);
  ask(parent, title, calendar, [calendar, chosen = std::move(chosen)] { chosen(calendar->selectedDate()); });
}

void askDateTime(QWidget* parent, const QString& title, const QDateTime& current, QDate first, QDate last,
                 std::function<void(QDateTime)> chosen) {
  // The caller's callback or the wait for an answer may see the parent destroyed, so it is watched
  // instead of kept as a plain pointer.
  const QPointer<QWidget> owner(parent);
  askDate(parent, title, current.date(), first, last, [owner, title, current, chosen](QDate day) {
    const QDateTime atDay(day, current.time());
    // Reported before the time is asked, so that cancelling the time still leaves the new day.
    // With 14:30 as the current time, picking the 12th gives the 12th at 14:30, and choosing 16:00
    // then calls again with the 12th at 16:00.
    chosen(atDay);
    if (!owner) return;
    auto* time = new QTimeEdit(current.time());
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    time->setAccessibleName(QStringLiteral("Heure"));
    ask(owner, QStringLiteral("Heure"), time, [time, day, chosen] { chosen(QDateTime(day, time->time())); });
  });
}

}  // namespace zivora
