/*
 * Shows the controller's zone and the hour there, and hands the zone a user types back to the
 * controller. The labels are filled in render() alone, which runs on the controller's changed
 * signal, on a 15 second timer and each time the card is shown. The field and its button exist
 * only when canChange was true, so render() tests both for null before it touches them.
 */
#include "modules/settings/views/shop_time_zone_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/time_zone_words.h"
#include "modules/settings/controllers/shop_time_zone_controller.h"
#include "modules/settings/views/settings_card.h"
#include "modules/settings/views/time_zone_field.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/form_parts.h"
#include "widgets/marked_row.h"

namespace zivora::app {

ShopTimeZoneCard::ShopTimeZoneCard(ShopTimeZoneController& controller, bool canChange, QWidget* parent)
    : QFrame(parent), controller_(controller), zone_(new QLabel), hour_(new QLabel), clock_(new QTimer(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new SettingsCard(QStringLiteral("schedule"), ShopTimeZoneController::title,
                                QStringLiteral("Les tickets de tous les postes sont numérotés et datés dans la journée "
                                               "de la boutique, de minuit à minuit à l’heure de ce fuseau."),
                                this);
  layout->addWidget(card);
  QFont bold = zone_->font();
  bold.setBold(true);
  zone_->setFont(bold);
  card->content()->addLayout(markedRow(QStringLiteral("language"), AppColors::secondaryText, zone_));
  card->content()->addLayout(markedRow(QStringLiteral("history"), AppColors::secondaryText, hour_));
  if (canChange) {
    choice_ = new TimeZoneField(fieldLabel, card);
    change_ = new QPushButton(AppIcon::icon(QStringLiteral("save"), Qt::white, 18), changeLabel, card);
    change_->setAccessibleName(changeLabel);
    change_->setProperty("filled", true);
    auto* row = new QHBoxLayout;
    row->addWidget(labelledField(fieldLabel, choice_, choice_, card), 1);
    row->addWidget(change_, 0, Qt::AlignBottom);
    card->content()->addLayout(row);
    connect(change_, &QPushButton::clicked, this, &ShopTimeZoneCard::askToChange);
    // The controller asks for a pick by signal, so askToChange() can simply stop when it gets no
    // zone.
    connect(&controller_, &ShopTimeZoneController::pickAsked, choice_, &TimeZoneField::listToPick);
  }
  // The timer is only set up here and runs from showEvent() to hideEvent(), so a hidden card does
  // no work.
  clock_->setInterval(15 * 1000);
  connect(clock_, &QTimer::timeout, this, &ShopTimeZoneCard::render);
  connect(&controller_, &ShopTimeZoneController::changed, this, &ShopTimeZoneCard::render);
  render();
}

void ShopTimeZoneCard::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // The hour went stale while the card was hidden, and the first tick comes only 15 seconds later.
  render();
  clock_->start();
}

void ShopTimeZoneCard::hideEvent(QHideEvent* event) {
  clock_->stop();
  QFrame::hideEvent(event);
}

void ShopTimeZoneCard::render() {
  const std::optional<QTimeZone>& zone = controller_.zone();
  // One instant serves both labels, so the zone's words and the hour cannot disagree around a
  // clock change. Until a zone is known the hour stays blank and the button disabled.
  const QDateTime now = controller_.now();
  zone_->setText(zone ? timeZoneInWords(*zone, now) : QStringLiteral("Lecture…"));
  hour_->setText(zone ? QStringLiteral("Heure de la boutique : %1").arg(formatDayMonthTime(now.toTimeZone(*zone)))
                      : QString());
  if (change_) change_->setEnabled(zone && !controller_.isBusy());
  // This runs at each tick as well: the field returns at once when given the list it already has,
  // so typing is not disturbed.
  if (choice_) choice_->setChoices(controller_.choices());
}

void ShopTimeZoneCard::askToChange() {
  const std::optional<QTimeZone> zone = controller_.mayChangeTo(choice_->currentText());
  if (!zone) return;
  // Whether the shop keeps the zone shown still, or another till changed it since, only the database can tell.
  if (zone == controller_.zone()) {
    controller_.change(*zone);
    return;
  }
  // The answer may come after this function has returned, so the lambda holds the zone by value
  // and the controller by pointer.
  confirmThen(QStringLiteral("Changer le fuseau horaire ?"), controller_.changeQuestion(*zone),
              QStringLiteral("Annuler"), changeLabel, false, this,
              [controller = &controller_, zone = *zone] { controller->change(zone); });
}

}  // namespace zivora::app
