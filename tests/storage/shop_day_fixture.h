// Tills of one shop on either engine, each with a clock of its own, that sell, take goods back and change the shop's
// time zone; and the check that every ticket is shown and found by the code its write gave.
#pragma once

#include <QSet>
#include <QTimeZone>
#include <memory>
#include <vector>

#include "core/database/database_service.h"
#include "core/database/shop_time_zone.h"
#include "core/database/stored_sale.h"
#include "core/database/table_statements.h"
#include "support/sale_writes_support.h"

namespace zivora::test {

class ShopDayTest : public WritesTest {
 protected:
  // A till of the shop reading `clock`.
  std::unique_ptr<DatabaseService> tillWith(DatabaseService::Clock clock) {
    auto till = std::make_unique<DatabaseService>(store(), DatabaseService::ExecutorFactory{}, std::move(clock));
    EXPECT_EQ(till->initDb(), std::nullopt);
    return till;
  }
  // A till of the shop whose computer keeps `zone`, its clock showing the test's moment.
  std::unique_ptr<DatabaseService> tillIn(const char* zone) {
    return tillWith([this, kept = QTimeZone(zone)] { return moment.toTimeZone(kept); });
  }

  std::optional<QString> storedZone() {
    return text(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {ShopTimeZone::settingKey});
  }

  // A cash sale of one unit of "p", numbered by the write.
  static NewSale oneUnit(const QString& id) {
    NewSale sale = cashSale(id, {line(QStringLiteral("p"), 1)});
    sale.ticketNumber = 0;
    return sale;
  }

  // A sale of one unit made by `till` at its clock's moment, numbered by the write; the code its receipt prints.
  QString sell(DatabaseService& till, const QString& id, qint64 expectedNumber) {
    const StoredSale stored = till.saveSale(oneUnit(id));
    EXPECT_EQ(stored.ticketNumber, expectedNumber) << id.toStdString();
    return stored.displayCode();
  }

  // A sale as its receipt printed it.
  struct Printed {
    QString code;
    QString saleId;
  };
  // Each sale printed is shown by `till` under the code it printed, and found by it; no code was printed twice.
  void expectShownAndFoundAsPrinted(DatabaseService& till, const std::vector<Printed>& printed) {
    const ShopTimeZone shopZone = till.checkedShopTimeZone();
    QSet<QString> codes;
    int shownOtherwise = 0;
    int foundOtherwise = 0;
    for (const Printed& ticket : printed) {
      codes.insert(ticket.code);
      const std::optional<Sale> sale =
          sql::selectOne(database(), database().sales(), QStringLiteral("WHERE id = ?"), {ticket.saleId});
      if (!sale) {
        ADD_FAILURE() << ticket.saleId.toStdString() << " not stored";
        continue;
      }
      const QString shown = DatabaseService::formatTicketDisplay(sale->ticketNumber, sale->soldAt, shopZone);
      if (shown != ticket.code) {
        ++shownOtherwise;
        ADD_FAILURE() << ticket.saleId.toStdString() << " printed " << ticket.code.toStdString() << ", shown "
                      << shown.toStdString();
      }
      const std::optional<Sale> found = till.findSaleByTicketOrReference(ticket.code);
      if (!found || found->id != ticket.saleId) ++foundOtherwise;
    }
    EXPECT_EQ(shownOtherwise, 0) << "of " << printed.size() << " sales, shown under another code than printed";
    EXPECT_EQ(foundOtherwise, 0) << "of " << printed.size() << " codes, looked up to another sale or to none";
    EXPECT_EQ(size_t(codes.size()), printed.size()) << "a code printed twice";
  }

  static QDateTime in(const char* zone, QDate day, QTime time) { return QDateTime(day, time, QTimeZone(zone)); }
  static QDateTime inAlgiers(QDate day, QTime time) { return in("Africa/Algiers", day, time); }

  QDateTime moment = QDateTime::currentDateTime();
};

}  // namespace zivora::test
