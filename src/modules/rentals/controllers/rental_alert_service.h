// Watches the rentals in the background: the count of those needing attention for the shell's badge, and a ringing alert for those not yet acknowledged today in their present state.
#pragma once

#include <QDateTime>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

#include "core/services/rental_alerts.h"
#include "modules/rentals/repositories/rental_view.h"

namespace zivora {

class DatabaseService;
class LocalStore;

namespace app {

class RentalAlertService : public RentalAlerts {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  // The answer of an alert's buttons: true to go on to the rentals page.
  using Acknowledge = std::function<void(bool openRentals)>;

  struct Setup {
    DatabaseService& database;
    LocalStore& store;
    Clock clock;
    // One ring of the alert sound.
    std::function<void()> ring;
    // Shows the alert listing the rentals; its buttons answer through `acknowledge`, and
    // `gone` runs whenever the alert disappears. False when no screen is shown yet.
    std::function<bool(const std::vector<RentalView>& rentals, const QDateTime& now, Acknowledge acknowledge,
                       std::function<void()> gone)>
        present;
    std::chrono::milliseconds firstCheck{4000};
    std::chrono::milliseconds checkEvery{600000};
    std::chrono::milliseconds ringEvery{1800};
  };

  static inline const QString kAckKey = QStringLiteral("rental_alert_ack");

  explicit RentalAlertService(Setup setup, QObject* parent = nullptr);

  int attentionCount() const override { return attentionCount_; }
  void setAttentionCount(int count) override;
  void setOnOpenRentals(std::function<void()> hook) override { onOpenRentals_ = std::move(hook); }
  void start() override;
  void check();
  bool isRinging() const { return ringing_.isActive(); }

  // "<id>:<status>:<late days>": the same all day unless the status changes.
  static QString signature(const RentalView& view, const QDateTime& now);

 private:
  void alert(const std::vector<RentalView>& rentals, const QDateTime& now);
  void acknowledge(const QStringList& signatures, const QString& day, bool openRentals);
  void stopRinging();
  // The signatures acknowledged on `day`; an unreadable value counts as nothing acknowledged.
  QStringList acknowledged(const QString& day) const;

  Setup setup_;
  QTimer checks_;
  QTimer ringing_;
  int attentionCount_ = 0;
  bool showing_ = false;
  std::function<void()> onOpenRentals_;
};

}  // namespace app
}  // namespace zivora
