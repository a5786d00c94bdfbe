/*
 * Reads the rentals needing attention on a timer and raises one alert at a time. check() updates
 * the count, then compares each rental's signature with those stored for the day; one unknown
 * signature is enough to alert about the whole list. The alert rings repeatedly until it is
 * answered, which stores the signatures, or disappears, which stores nothing and lets a later
 * check raise it again.
 */
#include "modules/rentals/controllers/rental_alert_service.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "core/services/local_store.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/rentals/repositories/rental_repository.h"

namespace zivora::app {

RentalAlertService::RentalAlertService(Setup setup, QObject* parent) : RentalAlerts(parent), setup_(std::move(setup)) {
  connect(&checks_, &QTimer::timeout, this, &RentalAlertService::check);
  connect(&ringing_, &QTimer::timeout, this, [this] {
    if (setup_.ring) setup_.ring();
  });
}

void RentalAlertService::setAttentionCount(int count) {
  if (count == attentionCount_) return;
  attentionCount_ = count;
  emit attentionCountChanged();
}

void RentalAlertService::start() {
  checks_.stop();
  // The repeating timer first fires after a full checkEvery, ten minutes by default, so a single
  // early check covers the start.
  QTimer::singleShot(setup_.firstCheck, this, &RentalAlertService::check);
  checks_.start(setup_.checkEvery);
}

QString RentalAlertService::signature(const RentalView& view, const QDateTime& now) {
  // A rental acknowledged as "42:ongoing:3" counts as new once its late days reach 4.
  return view.rental.id + QLatin1Char(':') + view.rental.status + QLatin1Char(':') + QString::number(view.lateDays(now));
}

void RentalAlertService::check() {
  // Read once and passed along, so the query, the signatures and the stored day agree even across
  // midnight.
  const QDateTime now = setup_.clock ? setup_.clock() : QDateTime::currentDateTime();
  runInBackground(
      this,
      [&database = setup_.database, now] {
        return RentalRepository(database, std::nullopt, [now] { return now; }).needingAttention();
      },
      [this, now](const std::vector<RentalView>& rentals) {
        setAttentionCount(int(rentals.size()));
        const QStringList known = acknowledged(now.date().toString(Qt::ISODate));
        const bool unseen = std::ranges::any_of(rentals, [&](const RentalView& view) { return !known.contains(signature(view, now)); });
        if (unseen && !showing_) alert(rentals, now);
      },
      [](const QString& failure) {
        qWarning().noquote() << QStringLiteral("[RENTALS] Alert check failed: ") + clippedText(failure);
      });
}

QStringList RentalAlertService::acknowledged(const QString& day) const {
  QStringList signatures;
  for (const QJsonValue& value : setup_.store.value(kAckKey).toObject().value(day).toArray()) {
    if (value.isString()) signatures << value.toString();
  }
  return signatures;
}

void RentalAlertService::alert(const std::vector<RentalView>& rentals, const QDateTime& now) {
  if (!setup_.present) return;
  QStringList signatures;
  for (const RentalView& view : rentals) signatures << signature(view, now);
  const QString day = now.date().toString(Qt::ISODate);
  // The alert may outlive this service; its callbacks then do nothing.
  QPointer<RentalAlertService> self(this);
  const bool shown = setup_.present(
      rentals, now,
      [self, signatures, day](bool openRentals) {
        if (self) self->acknowledge(signatures, day, openRentals);
      },
      [self] {
        if (self) self->stopRinging();
      });
  // showing_ is still false here, so the next check tries again.
  if (!shown) return;
  showing_ = true;
  if (setup_.ring) setup_.ring();
  ringing_.start(setup_.ringEvery);
}

void RentalAlertService::stopRinging() {
  ringing_.stop();
  showing_ = false;
}

void RentalAlertService::acknowledge(const QStringList& signatures, const QString& day, bool openRentals) {
  stopRinging();
  // The new object holds this day alone, which drops earlier days and keeps the stored value
  // small. The signatures are those of the alert as shown, so a rental that changed meanwhile
  // still counts as unseen.
  setup_.store.setValue(kAckKey, QJsonObject{{day, QJsonArray::fromStringList(signatures)}});
  if (openRentals && onOpenRentals_) onOpenRentals_();
}

}  // namespace zivora::app
