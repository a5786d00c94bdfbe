/*
 * Lists the platform's reservations under the current filter and sends status or time changes for
 * them. An accepted change is not patched into the local list: update() announces it, then load()
 * fetches the list again. The two report refusals differently, load() through error_ and update()
 * through the notice() signal, while other failures only reach the log.
 */
#include "modules/platform/controllers/reservations_controller.h"

#include <QDebug>
#include <algorithm>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

ReservationsController::ReservationsController(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

void ReservationsController::load() {
  loading_ = true;
  error_.clear();
  emit changed();
  std::optional<QString> status;
  // The filter key maps to two request arguments: "pending" sends that status and false,
  // "upcoming" sends no status and true, and "all" sends no status and false.
  if (filter_ == QLatin1String("pending")) status = filter_;
  whenFinished(this, api_.client()->reservations(status, filter_ == QLatin1String("upcoming")),
               [this](QFuture<ApiPage<Reservation>> answer) {
                 try {
                   reservations_ = answer.result().items;
                 } catch (const ZivoraApiException& refusal) {
                   // reservations_ is replaced only by a successful answer, so after a failure the
                   // previous list is still there beside the error.
                   error_ = refusal.message();
                 } catch (const std::exception& failure) {
                   qWarning().noquote() << "[ZIVORA] Reservations not read: " +
                                               clippedText(QString::fromUtf8(failure.what()));
                 }
                 loading_ = false;
                 emit changed();
               });
}

void ReservationsController::setFilter(const QString& key) {
  filter_ = key;
  load();
}

void ReservationsController::update(const Reservation& reservation, const QString& status,
                                    const std::optional<QDateTime>& reservedAt) {
  // The name and status are copied into the handler because the caller's references may no longer
  // be valid when the answer arrives.
  whenFinished(this, api_.client()->updateReservation(reservation.id, reservedAt, status),
               [this, name = reservation.name, status](QFuture<Reservation> answer) {
                 try {
                   answer.waitForFinished();
                   answer.result();
                 } catch (const ZivoraApiException& refusal) {
                   emit notice(refusal.message());
                   return;
                 } catch (const std::exception& failure) {
                   qWarning().noquote() << "[ZIVORA] Reservation not changed: " +
                                               clippedText(QString::fromUtf8(failure.what()));
                   return;
                 }
                 emit notice(name + QStringLiteral(" : ") + statusLabel(status));
                 load();
               });
}

ReservationsController::Reschedule ReservationsController::rescheduleRange(const std::optional<QDateTime>& reservedAt,
                                                                           const QDateTime& now) {
  // Converted to local time so that the day and hour are those of the till's clock; `now` is
  // expected in local time too, since its date is used as it stands.
  const QDateTime current = reservedAt ? reservedAt->toLocalTime() : now.addDays(1);
  const QDate first = now.date();
  const QDate last = now.addDays(365).date();
  // With now at 10 March 14:00, a reservation of 5 March 19:30 is past and starts the picker on 10
  // March at 19:30, one 400 days ahead starts on the last day allowed, and one without a time
  // starts on 11 March at 14:00. Seconds are dropped.
  const QDate day = current < now ? now.date() : std::clamp(current.date(), first, last);
  return {first, last, QDateTime(day, QTime(current.time().hour(), current.time().minute()))};
}

// Matching is exact and case-sensitive, so "Pending" would come back unchanged. update() also
// builds its notice from this label.
QString ReservationsController::statusLabel(const QString& status) {
  if (status == QLatin1String("pending")) return QStringLiteral("En attente");
  if (status == QLatin1String("confirmed")) return QStringLiteral("Confirmée");
  if (status == QLatin1String("rescheduled")) return QStringLiteral("Reportée");
  if (status == QLatin1String("cancelled")) return QStringLiteral("Annulée");
  return status;
}

}  // namespace zivora::app
