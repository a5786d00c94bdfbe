/*
 * Shows the controller's reservations as cards and turns clicks into controller calls. The tab
 * keeps no list of its own: a chip sets the filter, the refresh button loads, the card buttons
 * update a reservation, and the `changed` signal rebuilds the whole body from what the controller
 * then holds. Signals are connected before the first render and load, so a change announced during
 * that load already reaches the tab.
 */
#include "modules/platform/views/reservations_tab.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/platform/views/filter_row.h"
#include "modules/platform/views/tab_list_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

// Any status not named here, an unknown one included, gets the primary colour.
QColor statusColour(const QString& status) {
  if (status == QLatin1String("confirmed")) return AppColors::success;
  if (status == QLatin1String("rescheduled")) return AppColors::warning;
  if (status == QLatin1String("cancelled")) return AppColors::secondaryText;
  return AppColors::primary;
}

QLabel* tinted(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

ReservationsTab::ReservationsTab(ReservationsController& controller, bool canModify, PickMoment pick, Clock now,
                                 QWidget* parent)
    : QWidget(parent), controller_(controller), canModify_(canModify), pick_(std::move(pick)), now_(std::move(now)) {
  content_ = new QVBoxLayout(this);
  content_->setContentsMargins(16, 16, 16, 16);
  const FilterRow filters =
      filterRow({QStringLiteral("À venir"), QStringLiteral("En attente"), QStringLiteral("Toutes")}, this);
  chips_ = filters.chips;
  content_->addLayout(filters.layout);

  // A chip's id is used directly as an index into the controller's `filters`, so the labels above
  // must keep that array's order: clicking "En attente", id 1, picks filters[1].
  connect(chips_, &QButtonGroup::idClicked, this,
          [this](int id) { controller_.setFilter(QString::fromLatin1(ReservationsController::filters[size_t(id)])); });
  connect(filters.refresh, &QToolButton::clicked, this, [this] { controller_.load(); });
  connect(&controller_, &ReservationsController::changed, this, &ReservationsTab::render);
  connect(&controller_, &ReservationsController::notice, this,
          [](const QString& message) { showInfo(QStringLiteral("Réservation"), message); });
  // Draws the controller's present state first, so the tab has a body before the load reports
  // anything.
  render();
  controller_.load();
}

void ReservationsTab::render() {
  // The old body may hold the very button whose click led here, so it is deleted later, from the
  // event loop, and not under its own signal. Hiding it at once keeps it from showing beside the
  // new one until then.
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  body_ = tabListBody({controller_.loading(), controller_.error(), controller_.reservations().empty(),
                       QStringLiteral("Aucune réservation.")},
                      [this](QVBoxLayout* cards, QWidget* list) {
                        for (const Reservation& reservation : controller_.reservations()) {
                          cards->addWidget(card(reservation, list));
                        }
                      },
                      this);
  content_->addWidget(body_, 1);
}

// Builds one card. The button handlers capture a copy of the reservation, because they run long
// after this call, when the reference may no longer hold.
QWidget* ReservationsTab::card(const Reservation& reservation, QWidget* parent) {
  const QColor colour = statusColour(reservation.status);
  auto* frame = new QFrame(parent);
  frame->setProperty("card", true);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(16, 12, 16, 12);
  row->addWidget(tintedIconLabel(QStringLiteral("calendar"), colour, 22, 44, 22, frame), 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  auto* header = new QHBoxLayout;
  auto* name = new QLabel(reservation.name, frame);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  header->addWidget(name);
  header->addWidget(new TintedChip({}, ReservationsController::statusLabel(reservation.status), colour, false, frame));
  header->addStretch(1);
  column->addLayout(header);
  // The moment is converted to the computer's local time before it is written; a reservation
  // without one shows a dash.
  column->addWidget(new QLabel(
      reservation.reservedAt ? formatDayTime(reservation.reservedAt->toLocalTime()) : QStringLiteral("—"), frame));
  QString contact = reservation.phone;
  if (reservation.email) contact += QStringLiteral(" · ") + *reservation.email;
  column->addWidget(tinted(contact, AppColors::secondaryText, frame));
  if (reservation.details && !reservation.details->isEmpty()) {
    auto* details = new QLabel(*reservation.details, frame);
    details->setWordWrap(true);
    column->addWidget(details);
  }
  // A cancelled reservation gets no buttons, a confirmed one gets "Reporter" and "Annuler", and
  // any other status gets all three.
  if (canModify_ && reservation.status != QLatin1String("cancelled")) {
    auto* buttons = new QHBoxLayout;
    if (reservation.status != QLatin1String("confirmed")) {
      auto* confirm = new QPushButton(QStringLiteral("Confirmer"), frame);
      confirm->setAccessibleName(confirm->text());
      connect(confirm, &QPushButton::clicked, this,
              [this, reservation] { controller_.update(reservation, QStringLiteral("confirmed")); });
      buttons->addWidget(confirm);
    }
    auto* later = new QPushButton(QStringLiteral("Reporter"), frame);
    later->setProperty("variant", QStringLiteral("outlined"));
    later->setAccessibleName(later->text());
    connect(later, &QPushButton::clicked, this, [this, reservation] { reschedule(reservation); });
    buttons->addWidget(later);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), frame);
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
    cancel->setAccessibleName(cancel->text());
    connect(cancel, &QPushButton::clicked, this,
            [this, reservation] { controller_.update(reservation, QStringLiteral("cancelled")); });
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
  }
  row->addLayout(column, 1);
  return frame;
}

// Asks for a new moment, then sends it with the "rescheduled" status. The range is worked out from
// the clock at the time of the click, not from when the card was drawn.
void ReservationsTab::reschedule(const Reservation& reservation) {
  const QPointer<ReservationsTab> alive(this);
  const std::optional<QDateTime> moment =
      pick_(ReservationsController::rescheduleRange(reservation.reservedAt, now_()), this);
  // The picker may run its own event loop, in which the tab can be destroyed; the QPointer is then
  // null and no member may be touched. No moment means the user gave up, and nothing is sent.
  if (!moment || !alive) return;
  controller_.update(reservation, QStringLiteral("rescheduled"), moment);
}

}  // namespace zivora::app
