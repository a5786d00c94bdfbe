// The rentals with their items and payments: reading them, creating one, handing over, extending, the return with its late fee and deposit, cancelling, and payments.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"
#include "core/database/shop_time_zone.h"
#include "core/database/taking_id.h"
#include "modules/rentals/repositories/rental_view.h"

namespace zivora {

class DatabaseService;

namespace app {

// One hired line as the new-rental form holds it.
struct RentalLine {
  std::optional<QString> productId;
  QString productName;
  int quantity = 1;
  double price = 0;

  bool operator==(const RentalLine&) const = default;
};

// What the new-rental form stores.
struct RentalDraft {
  std::optional<QString> customerId;
  QString customerName;
  std::optional<QString> customerPhone;
  QDateTime startDate;
  QDateTime dueDate;
  bool handOverNow = true;
  double totalPrice = 0;
  double deposit = 0;
  std::optional<double> lateFeePerDay;
  double firstPayment = 0;
  QString paymentMethod = QStringLiteral("cash");
  std::optional<QString> notes;
  std::vector<RentalLine> lines;
};

// Stateless apart from the signed-in user's name written on new rows; every call blocks, runs on
// any thread, and lets database failures (and "Database not initialized") reach the caller. Bound
// parameters only.
class RentalRepository {
 public:
  using Clock = std::function<QDateTime()>;

  // Changed: what the action depends on is no longer as the screen that asked showed it (another
  // till took the step, took the rental back or cancelled it meanwhile); nothing was written.
  enum class Outcome { Done, ClosedCashSession, Changed };

  static inline const QString kClosedCashSession = QStringLiteral(
      "Ce versement appartient à une caisse déjà clôturée : il ne peut plus être supprimé.");

  RentalRepository(DatabaseService& database, std::optional<QString> userName, Clock clock = {});

  // Every rental, newest first, in three queries whatever their number, with what the lists show,
  // filter and count and nothing else: the rental's id, reference, customer name and phone, start,
  // due and return dates, status, price and late fee; its items' names and quantities; its
  // payments' amounts. The other fields keep their defaults; find() reads every column.
  std::vector<RentalView> all() const;
  std::vector<RentalView> needingAttention() const;
  std::optional<RentalView> find(const QString& id) const;
  // The rental, its items and its first payment in one locked block; answers its id. A first
  // payment into a cash session that another till closed is refused (SaleRefused), writing nothing.
  // Stored under the id of `rental` (a new one when none is given) and settled by it
  // (SettledCommit): an attempt whose outcome was unknown is looked for first and not written
  // again when found.
  QString create(const RentalDraft& draft, const std::optional<TakingId>& rental = std::nullopt) const;
  // "L-0001"… "L-10000" after "L-9999".
  QString nextReference() const;

  // Each step leaves the status it names and no other: "returned" and "cancelled" are final, and
  // a step already taken on another till is not taken again.
  // From "reserved".
  Outcome handOver(const QString& id) const;
  // From `from`, an open status, which the rental keeps.
  Outcome extend(const QString& id, const QString& from, const QDateTime& dueDate) const;
  // From "ongoing"; `kept` already bounded to the deposit by the caller.
  Outcome markReturned(const QString& id, bool hasDeposit, double kept, double lateFee) const;
  // From `from`, an open status.
  Outcome cancel(const QString& id, const QString& from) const;
  // A payment to the rental typed against `seen`, in one locked block. Changed when the rental was
  // cancelled, or returned since `seen`, or when its balance moved since `seen` and is now below
  // the amount: a payment, a return or a cancellation made meanwhile on another till is not
  // followed by a second payment, while a hand-over or an extension does not matter. SaleRefused
  // (ClosedCashSession) when another till closed this till's cash session. Stored under the id of
  // `payment` (a new one when none is given) and settled by it (SettledCommit): an attempt whose
  // outcome was unknown is looked for first and not written again when found.
  Outcome addPayment(const RentalView& seen, const QString& method, const std::optional<QString>& note,
                     double amount, const std::optional<TakingId>& payment = std::nullopt) const;
  // Refused when the payment counts in a cash session already closed; a payment gone is done.
  Outcome deletePayment(const QString& paymentId) const;
  // Rentable top-level products by name, active at the till or not.
  std::vector<Product> rentableProducts() const;

 private:
  QDateTime now() const;
  void touch(const QString& id, RentalsCompanion changes) const;
  // touch() for the rental still at `from`, an open status; Changed, writing nothing, otherwise.
  Outcome takeStep(const QString& id, const QString& from, RentalsCompanion changes) const;
  // Inside the caller's locked block.
  bool takingAllowed(const RentalView& seen, double amount) const;
  // Stamped with the till's cash session, inside the caller's locked block; SaleRefused
  // (ClosedCashSession) when another till closed that session. Paid `at`, or without a session
  // at the first moment after it that no closed session's span covers, within the shop's day in
  // `shopZone`.
  void insertPayment(const QString& paymentId, const QString& id, const QString& method,
                     const std::optional<QString>& note, double amount, const QDateTime& at,
                     const ShopTimeZone& shopZone) const;

  DatabaseService& database_;
  std::optional<QString> userName_;
  Clock clock_;
};

}  // namespace app
}  // namespace zivora
