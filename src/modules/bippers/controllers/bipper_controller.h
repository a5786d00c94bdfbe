// The virtual pager screen's state and actions: the platform's queue kept current every 4 s, and launching, ringing, handing over and cancelling pagers.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform_client/models/bipper.h"
#include "platform_client/models/bipper_queue.h"

namespace zivora {
class ApiService;
}

namespace zivora::app {

// Lives as long as its screen. Only one queue request is under way at a time: a tick that comes
// while one runs is skipped, unless that one has outlived `refreshDeadline`, in which case it is
// given up (its late answer dropped) and a new one starts.
class BipperController : public QObject {
  Q_OBJECT

 public:
  // Runs `tick` every `interval` until the returned object is destroyed.
  using Repeat = std::function<std::unique_ptr<QObject>(std::chrono::milliseconds interval, std::function<void()> tick)>;
  using Clock = std::function<QDateTime()>;
  enum class Action { Ready, Collected, Cancel, RingAgain };

  static constexpr std::chrono::milliseconds refreshInterval{4000};
  static constexpr std::chrono::milliseconds refreshDeadline{15000};
  static constexpr int maxOrderNumber = 40;
  static inline const QString dineIn = QStringLiteral("dine_in");
  static inline const QString takeaway = QStringLiteral("takeaway");
  static inline const QString offline = QStringLiteral("Connexion impossible. Vérifiez votre accès à Internet.");

  // Without `repeat` a QTimer ticks; without `clock`, the present local time.
  explicit BipperController(ApiService& api, Repeat repeat = {}, Clock clock = {}, QObject* parent = nullptr);
  ~BipperController() override;

  // Loads the link when no account is known yet and checks it; then, with an account, refreshes
  // at once and every 4 s.
  void start();

  bool loading() const { return loading_; }
  bool linked() const;
  const QString& serviceType() const { return serviceType_; }
  void setServiceType(const QString& serviceType);
  bool starting() const { return starting_; }
  const std::optional<Bipper>& shown() const { return shown_; }
  void hideShown();
  const std::optional<BipperQueue>& queue() const { return queue_; }
  // The failure of the refreshes while no queue was ever received.
  const std::optional<QString>& error() const { return error_; }
  bool isBusy(const QString& id) const { return busy_.contains(id); }
  bool refreshing() const { return inFlight_.has_value(); }
  QDateTime now() const { return clock_(); }

  void launch(const QString& orderNumber);
  void refresh();
  void act(const Bipper& bipper, Action action);
  void showAgain(const Bipper& bipper);
  // The customer screen's address, handed to `answer`; a failure goes to `failed`.
  void screenAddress(std::function<void(const QString&)> answer);

  // Whether the platform's customer screen address may be opened in a browser: http or https only.
  static bool openable(const QString& address);
  // The toast of a finished action.
  static QString message(Action action, const QString& label);

 signals:
  void changed();
  // A pager was launched and is shown.
  void launched();
  // A toast: the text, and whether it tells of a failure.
  void toast(const QString& message, bool failure);

 private:
  void startPolling();
  // Marks the pager busy while `call` runs, then hands its answer to `done`; a failure is a toast.
  void whileBusy(const Bipper& bipper, QFuture<Bipper> call, std::function<void(const Bipper&)> done);
  QString failureText(const std::exception_ptr& failure) const;

  ApiService& api_;
  Repeat repeat_;
  Clock clock_;
  std::unique_ptr<QObject> poll_;
  bool loading_ = true;
  QString serviceType_ = dineIn;
  bool starting_ = false;
  std::optional<Bipper> shown_;
  std::optional<BipperQueue> queue_;
  std::optional<QString> error_;
  QSet<QString> busy_;
  // When the refresh under way started, and which one it is.
  std::optional<QDateTime> inFlight_;
  quint64 refreshes_ = 0;
};

}  // namespace zivora::app
