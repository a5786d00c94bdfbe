// Daily ticket numbers, their display code and the sale reference.
#include "core/database/app_database.h"
#include "core/database/daily_numbers.h"
#include "core/database/database_service.h"
#include "core/database/sale_reference.h"

namespace zivora {

qint64 DatabaseService::getNextTicketNumber() { return nextDailyCounter(DailyNumbers::kSale); }

qint64 DatabaseService::getNextReturnTicketNumber() { return nextDailyCounter(DailyNumbers::kReturn); }

qint64 DatabaseService::nextDailyCounter(const QString& kind) { return DailyNumbers::next(*db(), kind); }

QString DatabaseService::formatTicketDisplay(qint64 ticketNumber, const QDateTime& date) {
  const QChar zero = QLatin1Char('0');
  return QStringLiteral("%1%2%3")
      .arg(date.date().day(), 2, 10, zero)
      .arg(date.date().month(), 2, 10, zero)
      .arg(ticketNumber, 4, 10, zero);
}

QString DatabaseService::generateReference() { return SaleReference::generate(); }

}  // namespace zivora
