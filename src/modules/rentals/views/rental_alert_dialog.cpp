/*
 * Builds the modal alert that lists rentals to deal with and reports which of its two buttons was
 * pressed. present() looks for a window to sit on, creates the dialog and returns at once; the
 * constructor then turns each rental into a row through entry(). Each button first passes its
 * answer to the acknowledge callback and then accepts the dialog, which deletes itself on closing
 * and so fires the callback given for its end. The caller's date and time serve for every row, so
 * all rows are judged at the same instant.
 */
#include "modules/rentals/views/rental_alert_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/rentals/repositories/rental_view.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

// Makes one row, a round badge beside the rental's title and details. Lateness alone chooses
// between the error and warning colours, while the icon tests the hand-over first, then lateness,
// and falls back to the calendar.
QWidget* entry(const RentalView& view, const QDateTime& now, QWidget* parent) {
  const bool late = view.rental.status == QLatin1String("ongoing") && view.lateDays(now) > 0;
  const bool toHand = view.toHandOver(now);
  const QColor colour = late ? AppColors::error : AppColors::warning;
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 6, 0, 6);
  auto* badge = new QLabel(row);
  QColor pale = colour;
  // Alpha 38 out of 255 is about 15 %, so the disc is a pale tint of the same colour the icon has
  // at full strength.
  pale.setAlpha(38);
  badge->setFixedSize(40, 40);
  badge->setAlignment(Qt::AlignCenter);
  badge->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: 20px;")
                           .arg(pale.red()).arg(pale.green()).arg(pale.blue()).arg(pale.alpha()));
  badge->setPixmap(AppIcon::pixmap(toHand ? QStringLiteral("handshake") : late ? QStringLiteral("error_outline") : QStringLiteral("calendar"),
                                   colour, 22, parent->devicePixelRatioF()));
  layout->addWidget(badge, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  auto* title = new QLabel(view.rental.reference + QStringLiteral(" · ") + isolated(view.rental.customerName), row);
  title->setStyleSheet(QStringLiteral("font-weight: 700;"));
  texts->addWidget(title);
  QStringList lines{view.itemsLabel()};
  // The three tests are independent, so a rental can gather several lines under its items; the
  // labels are joined by line breaks into one text.
  if (toHand) lines << QStringLiteral("À remettre : ") + formatDayMonthTime(view.rental.startDate);
  if (late) {
    lines << QStringLiteral("En retard de %1 jour(s) (retour prévu ").arg(view.lateDays(now)) +
                 formatDayMonthTime(view.rental.dueDate) + QStringLiteral(")");
  }
  // The hour is enough here because the line already says the return is today.
  if (view.dueToday(now)) lines << QStringLiteral("Retour prévu aujourd’hui à ") + view.rental.dueDate.toString(QStringLiteral("HH:mm"));
  auto* details = new QLabel(lines.join(QLatin1Char('\n')), row);
  details->setWordWrap(true);
  details->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  texts->addWidget(details);
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

RentalAlertDialog::RentalAlertDialog(const std::vector<RentalView>& rentals, const QDateTime& now,
                                     std::function<void(bool)> acknowledge, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Locations à traiter"));
  // reject() does nothing in this dialog, so a close cross in the title bar would have no effect;
  // the hint is removed.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setModal(true);
  setFixedWidth(560);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* bell = new QLabel(this);
  bell->setPixmap(AppIcon::pixmap(QStringLiteral("notifications_active_outlined"), AppColors::error, 32, devicePixelRatioF()));
  top->addWidget(bell);
  auto* title = new QLabel(windowTitle(), this);
  title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
  top->addWidget(title, 1);
  layout->addLayout(top);
  auto* list = new QWidget(this);
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  for (const RentalView& view : rentals) listLayout->addWidget(entry(view, now, list));
  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(list);
  // Past 420 pixels the rows scroll inside the area, which keeps the two buttons below in view
  // however many rentals there are.
  area->setMaximumHeight(420);
  layout->addWidget(area);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* stop = new QPushButton(AppIcon::icon(QStringLiteral("notifications_off"), AppColors::primary, 18),
                               QStringLiteral("Arrêter la sonnerie"), this);
  stop->setAccessibleName(stop->text());
  stop->setProperty("variant", "outlined");
  auto* see = new QPushButton(QStringLiteral("Voir les locations"), this);
  see->setAccessibleName(see->text());
  see->setDefault(true);
  // Both buttons keep their own copy of the callback, as the constructor's parameter is gone by
  // the time of a click. accept() is what closes the dialog, since reject() is emptied.
  connect(stop, &QPushButton::clicked, this, [this, acknowledge] {
    acknowledge(false);
    accept();
  });
  connect(see, &QPushButton::clicked, this, [this, acknowledge] {
    acknowledge(true);
    accept();
  });
  buttons->addWidget(stop);
  buttons->addWidget(see);
  layout->addLayout(buttons);
}

bool RentalAlertDialog::present(const std::vector<RentalView>& rentals, const QDateTime& now,
                                std::function<void(bool)> acknowledge, std::function<void()> gone) {
  QWidget* window = QApplication::activeWindow();
  if (!window) {
    // With no active window, the first visible top-level of plain window type is taken; dialogs,
    // popups and tool windows have another type and are passed over.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowType() == Qt::Window) {
        window = top;
        break;
      }
    }
  }
  // Leaves before anything is built, so on false neither callback will ever run.
  if (!window) return false;
  auto* dialog = new RentalAlertDialog(rentals, now, std::move(acknowledge), window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Tied to destruction rather than to a button, so it also runs if the parent window is destroyed
  // and takes the alert with it.
  QObject::connect(dialog, &QObject::destroyed, std::move(gone));
  dialog->open();
  return true;
}

}  // namespace zivora::app
