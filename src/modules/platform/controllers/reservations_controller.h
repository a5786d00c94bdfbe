// The table reservations made on the online platform: the list under a filter, and their confirmation, new time or cancellation.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform_client/models/reservation.h"

namespace zivora {
class ApiService;
}

namespace zivora::app {

class ReservationsController : public QObject {
  Q_OBJECT

 public:
  // The filter keys, in the order of the chips.
  static inline const std::array<const char*, 3> filters = {"upcoming", "pending", "all"};

  // The day and time pickers' range and starting point for a new time.
  struct Reschedule {
    QDate first;
    QDate last;
    QDateTime initial;
  };

  explicit ReservationsController(ApiService& api, QObject* parent = nullptr);

  const QString& filter() const { return filter_; }
  const std::vector<Reservation>& reservations() const { return reservations_; }
  bool loading() const { return loading_; }
  const QString& error() const { return error_; }

  void load();
  void setFilter(const QString& key);
  // `reservedAt` is sent only for a new time.
  void update(const Reservation& reservation, const QString& status,
              const std::optional<QDateTime>& reservedAt = std::nullopt);

  // From today to a year ahead, starting on the reservation's time (tomorrow without one), brought within that range;
  // the time of day stays the reservation's own.
  static Reschedule rescheduleRange(const std::optional<QDateTime>& reservedAt, const QDateTime& now);
  // The French label of a status; an unknown one as it is.
  static QString statusLabel(const QString& status);

 signals:
  void changed();
  void notice(const QString& message);

 private:
  ApiService& api_;
  QString filter_ = QStringLiteral("upcoming");
  std::vector<Reservation> reservations_;
  bool loading_ = true;
  QString error_;
};

}  // namespace zivora::app
