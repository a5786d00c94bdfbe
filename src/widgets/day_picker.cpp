#include "widgets/day_picker.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zivora {

std::optional<QDate> pickDay(const QString& title, QDate first, QDate last, QDate initial, QWidget* parent) {
  QDialog picker(parent);
  picker.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&picker);
  auto* calendar = new QCalendarWidget(&picker);
  calendar->setLocale(QLocale(QLocale::French));
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(initial);
  layout->addWidget(calendar);
  auto* buttons = new QDialogButtonBox(&picker);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setProperty("variant", QStringLiteral("text"));
  QPushButton* confirm = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  for (QPushButton* button : {cancel, confirm}) button->setAccessibleName(button->text());
  QObject::connect(buttons, &QDialogButtonBox::accepted, &picker, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &picker, &QDialog::reject);
  layout->addWidget(buttons);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return calendar->selectedDate();
}

}  // namespace zivora
