// The rentals page's load (RentalRepository::all over 50,000 rentals with 100,000 items and 75,000 payments: three
// queries whatever their number, reading the columns the page uses, joined in memory, then the page's figures)
// against the same three queries written by hand on the raw engine API, on SQLite and (with ZIVORA_TEST_PG)
// PostgreSQL; times are medians of repetitions.
// Before timing, the program stops with an error when the two sides give other figures.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/centimes.h"
#include "core/database/database_service.h"
#include "core/database/stored_forms.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "list_load.h"

namespace zivora {
namespace {

using bench::noise;
using bench::RowSink;

// Items and payments are counted from this figure, two items a rental and three payments for every
// two rentals, so changing it scales all three tables together.
constexpr qint64 kRentals = 50000;

// Pads the number to six digits, 42 giving "rental-000042". Items and payments rebuild their
// rental's id through this function, so the key they hold matches the one eachRental stored.
QString rentalId(qint64 n) { return QStringLiteral("rental-%1").arg(n, 6, 10, QLatin1Char('0')); }
// Steps of 1,931 seconds, about 32 minutes, spread the 50,000 rentals over some 1,117 days from 1
// January 2022. No two rentals share a creation time, so the newest-first order of the
// hand-written query has no ties.
QDateTime moment(qint64 n) { return QDateTime(QDate(2022, 1, 1), QTime(9, 0)).addSecs(n * 1931); }

// Each varying column calls noise with the row number and a second argument of its own (1 for the
// customer, 2 for the price, 3 for the status), and no random state is kept, so a row depends on
// its number alone.
void eachRental(const RowSink& sink) {
  static const char* statuses[] = {"reserved", "ongoing", "returned", "cancelled"};
  for (qint64 i = 0; i < kRentals; ++i) {
    RentalsCompanion row = RentalsCompanion::insert(
        {.id = rentalId(i),
         .reference = QStringLiteral("L-%1").arg(i + 1, 4, 10, QLatin1Char('0')),
         .customerName = QStringLiteral("Client %1").arg(noise(quint64(i), 1) % 100000),
         .startDate = moment(i),
         .dueDate = moment(i).addDays(3),
         .status = QLatin1String(statuses[noise(quint64(i), 3) % 4]),
         .totalPrice = double(1000 + noise(quint64(i), 2) % 30000),
         .createdAt = moment(i),
         .updatedAt = moment(i)});
    row.customerPhone = QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0'));
    row.deposit = double(i % 3 == 0 ? 5000 : 0);
    sink(row.columnMap());
  }
}

// Dividing by two gives every rental exactly two items: 0 and 1 go to rental 0, and 99,998 and
// 99,999 to rental 49,999.
void eachItem(const RowSink& sink) {
  for (qint64 i = 0; i < 2 * kRentals; ++i) {
    RentalItemsCompanion row = RentalItemsCompanion::insert({.id = QStringLiteral("item-%1").arg(i),
                                                             .rentalId = rentalId(i / 2),
                                                             .productName = QStringLiteral("Robe %1").arg(i % 41),
                                                             .price = double(500 + i % 900)});
    row.quantity = qint64(1 + i % 3);
    sink(row.columnMap());
  }
}

void eachPayment(const RowSink& sink) {
  for (qint64 i = 0; i < kRentals * 3 / 2; ++i) {
    // Doubling and wrapping lands on even numbers only, so each even rental gets three payments
    // and each odd one none. Payments 1, 25,001 and 50,001, for example, all go to rental 2. The
    // join thus meets both rentals with several payments and rentals without one.
    const qint64 rental = (i % kRentals) * 2 % kRentals;
    sink(RentalPaymentsCompanion::insert({.id = QStringLiteral("pay-%1").arg(i),
                                          .rentalId = rentalId(rental),
                                          .amount = double(200 + noise(quint64(i), 4) % 3000),
                                          .paidAt = moment(rental).addSecs(i)})
             .columnMap());
  }
}

// The rentals page: a rental is open while reserved or ongoing, and owes its price and late fee less its payments.
struct Page {
  static constexpr const char* kName = "rentals";
  static constexpr const char* kNoun = "rentals";
  static constexpr qint64 kRows = kRentals;

  // Rentals stand first because the rows of the two other tables carry their ids. The list is
  // static, so the reference handed out stays valid.
  static const std::vector<bench::TableFill>& tables() {
    static const std::vector<bench::TableFill> all = {
        {"rentals", eachRental}, {"rental_items", eachItem}, {"rental_payments", eachPayment}};
    return all;
  }

  static bench::ListFigures ours(DatabaseService& service) {
    return bench::figuresOf(app::RentalRepository(service, std::nullopt).all());
  }

  // The columns the page reads, as its rows hold them.
  template <typename Connection>
  static bench::ListFigures handWritten(Connection& connection) {
    // One rental as the join builds it up. The first query fills everything but the last two
    // fields, which start at zero and grow with the payments and items, so a rental without
    // payments keeps zero paid. Phone and return date are optional because their columns may be
    // null; amounts are whole centimes.
    struct Line {
      QString id, reference, name;
      std::optional<QString> phone;
      QDateTime start, due;
      std::optional<QDateTime> returned;
      QString status;
      qint64 price, lateFee;
      qint64 paid = 0;
      qint64 items = 0;
    };
    std::vector<Line> lines;
    // Finds a rental's place in lines from its id. It keeps positions and not pointers, since
    // lines may move its elements as it grows.
    std::map<QString, size_t> at;
    connection.run(
        "SELECT id, reference, customer_name, customer_phone, start_date, due_date, returned_at, status, total_price, "
        "late_fee FROM rentals ORDER BY created_at DESC",
        {}, [&](const auto& c) {
          // Must come before the push_back: the size at this moment is the position the new rental
          // is about to take.
          at.emplace(c.text(0), lines.size());
          lines.push_back({c.text(0), c.text(1), c.text(2), c.isNull(3) ? std::nullopt : std::optional(c.text(3)),
                           dateTimeFromStoredSeconds(c.integer(4)), dateTimeFromStoredSeconds(c.integer(5)),
                           c.isNull(6) ? std::nullopt : std::optional(dateTimeFromStoredSeconds(c.integer(6))),
                           c.text(7), centimes(c.real(8)), centimes(c.real(9))});
        });
    // The product name and quantity enter no figure, but they are fetched and kept from being
    // optimized away, so this side also pays for reading the columns the page uses.
    connection.run("SELECT rental_id, product_name, quantity FROM rental_items", {}, [&](const auto& c) {
      benchmark::DoNotOptimize(c.text(1));
      benchmark::DoNotOptimize(c.integer(2));
      if (const auto found = at.find(c.text(0)); found != at.end()) ++lines[found->second].items;
    });
    connection.run("SELECT rental_id, amount FROM rental_payments", {}, [&](const auto& c) {
      // Each amount becomes centimes before it is added, so the sum is one of integers and gathers
      // no floating-point error. A payment whose rental was not read is passed over.
      if (const auto found = at.find(c.text(0)); found != at.end()) lines[found->second].paid += centimes(c.real(1));
    });
    bench::ListFigures figures;
    for (const Line& line : lines) {
      const bool open = line.status == QLatin1String("reserved") || line.status == QLatin1String("ongoing");
      // An overpaid rental owes nothing and must not lower the total: 150,000 centimes of price,
      // no late fee and 180,000 paid give -30,000, counted as 0.
      figures.add(line.items, open, std::max<qint64>(line.price + line.lateFee - line.paid, 0));
    }
    return figures;
  }
};

}  // namespace
}  // namespace zivora

int main(int argc, char** argv) { return zivora::bench::compareListLoads<zivora::Page>(argc, argv); }
