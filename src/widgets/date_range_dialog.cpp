/*
 * Lets the user pick a range by tapping two days, with the two dates as the whole state. A null
 * last day means that the range is half picked. Each tap updates the dates and then redraws the
 * marks, the summary and the confirm button from them, so these cannot drift apart. Accepting the
 * dialog sends the range in a signal.
 */
#include "widgets/date_range_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/period.h"
#include "widgets/dialog_buttons.h"
#include "widgets/french_calendar.h"

namespace zivora {

DateRangeDialog::DateRangeDialog(QDate firstSelectable, QDate lastSelectable, QDate initialFirst, QDate initialLast,
                                 QWidget* parent)
    : QDialog(parent), calendar_(frenchCalendar()), summary_(new QLabel), first_(initialFirst), last_(initialLast) {
  setWindowTitle(QStringLiteral("Période personnalisée"));
  calendar_->setDateRange(firstSelectable, lastSelectable);
  calendar_->setSelectedDate(initialLast);
  calendar_->setGridVisible(false);
  // Sent for a mouse click on a day, so the selection set above does not count as a tap.
  connect(calendar_, &QCalendarWidget::clicked, this, &DateRangeDialog::pickDay);

  auto* buttons = new QDialogButtonBox;
  asWayOut(buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole));
  confirm_ = asAction(buttons->addButton(QStringLiteral("Valider"), QDialogButtonBox::AcceptRole));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(this, &QDialog::accepted, this, [this] { emit picked(first_, last_); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(calendar_);
  layout->addWidget(buttons);
  // Comes last because it uses the confirm button created above.
  showRange();
}

void DateRangeDialog::pickDay(QDate day) {
  // From a full range of 3 to 9, a tap on 12 starts again at 12. Then 15 completes 12 to 15, while
  // 10 would move the start to 10. A second tap on 12 gives a range of one day.
  if (last_.isValid() || day < first_) {
    first_ = day;
    last_ = QDate();
  } else {
    last_ = day;
  }
  showRange();
}

void DateRangeDialog::showRange() {
  // A null date clears the formats of all days, so the previous range does not stay coloured.
  calendar_->setDateTextFormat(QDate(), QTextCharFormat());
  QTextCharFormat inRange;
  inRange.setBackground(AppColors::primary);
  inRange.setForeground(Qt::white);
  // A half-picked range is shown as its first day alone.
  const QDate end = last_.isValid() ? last_ : first_;
  for (QDate day = first_; day <= end; day = day.addDays(1)) calendar_->setDateTextFormat(day, inRange);
  summary_->setText(Period::custom(first_, end).label());
  confirm_->setEnabled(last_.isValid());
}

}  // namespace zivora
