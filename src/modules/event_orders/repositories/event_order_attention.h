// The count of event orders that need attention (open, and due today, tomorrow or already past), for the shell's badge.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace zivora {

class AppDatabase;

namespace app {

class EventOrderAttention {
 public:
  // An order is open while its status is neither "delivered" nor "cancelled". It needs attention
  // when it is due before the first moment of the date after tomorrow's (dates read from `now`'s
  // local date): that covers late orders, today's and tomorrow's. One query; failures pass to the caller.
  static qint64 count(const AppDatabase& database, const QDateTime& now);
};

}  // namespace app
}  // namespace zivora
