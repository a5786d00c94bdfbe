// One rental as its detail dialog shows it, and every action on it: hand-over, return, extension, payments, cancelling, reminder.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/database/unsettled_takings.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "modules/rentals/repositories/rental_view.h"

namespace zivora {

class DatabaseService;

namespace app {

// Holds no widget. Every write runs off the UI thread and reloads the rental when it is stored; a
// failure is told through `failed` and leaves the rental as last shown. Each step states the status
// shown here: when another till moved the rental meanwhile, nothing is written, the rental is read
// again and `failed` says what it has become. A payment into this till's cash session that another
// till closed is refused as the sale is: `failed` gives the sale's message and `cashSessionClosed`
// asks the screen for an opening.
class RentalDetailController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  RentalDetailController(DatabaseService& database, QString rentalId, std::optional<QString> userName,
                         bool mayDeletePayments, Clock clock = {}, QObject* parent = nullptr);

  QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }
  const std::optional<RentalView>& view() const { return view_; }
  bool isBusy() const { return busy_; }
  bool mayDeletePayments() const { return mayDeletePayments_; }

  void load();
  void handOver();
  // The kept deposit is brought within 0..deposit; a negative late fee is refused.
  void markReturned(double lateFee, double kept);
  void extend(const QDateTime& dueDate);
  void cancel();
  // An amount not above 0 records nothing. Stored under `paymentId`, which the question it was
  // typed in keeps from one attempt to the next; a payment whose outcome is unknown is said to be
  // checked (`failed`, isChecking), and the next attempt under that id looks for it first.
  void addPayment(const QString& paymentId, double amount, const QString& method, const QString& note);
  bool isChecking(const QString& paymentId) const { return unsettled_.checking(paymentId); }
  void deletePayment(const QString& paymentId);
  // The reminder's link, given once the shop's name is read.
  void reminderLink(std::function<void(const QUrl&)> open);

 signals:
  void changed();
  // A write was stored; the rental is then read again.
  void written();
  void failed(const QString& title, const QString& message);
  void cashSessionClosed();

 private:
  using Write = std::function<RentalRepository::Outcome(const RentalRepository&)>;
  // `then` runs once the rental read is shown.
  void load(std::function<void()> then);
  // `takingId`: the payment the write stores.
  void write(Write write, const QString& takingId = {});

  DatabaseService& database_;
  QString rentalId_;
  std::optional<QString> userName_;
  bool mayDeletePayments_;
  Clock clock_;
  std::optional<RentalView> view_;
  bool busy_ = false;
  UnsettledTakings unsettled_;
};

}  // namespace app
}  // namespace zivora
