// The modal picker of a range of days: the first and the last day tapped on a calendar.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace zivora {

// A first tap picks the first day, a second tap on the same or a later day the last one; a tap
// before the first day starts again from there. "Valider" is offered once both days are picked.
class DateRangeDialog : public QDialog {
  Q_OBJECT

 public:
  DateRangeDialog(QDate firstSelectable, QDate lastSelectable, QDate initialFirst, QDate initialLast,
                  QWidget* parent = nullptr);

  QDate first() const { return first_; }
  // Null while the last day is still to be picked.
  QDate last() const { return last_; }

  // What a tap on a day of the calendar does.
  void pickDay(QDate day);

 signals:
  // Sent when the user confirms the range.
  void picked(QDate first, QDate last);

 private:
  void showRange();

  QCalendarWidget* calendar_;
  QLabel* summary_;
  QPushButton* confirm_;
  QDate first_;
  QDate last_;
};

}  // namespace zivora
