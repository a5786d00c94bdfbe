// Where a sale is stored: the daily number and reference it was stored under, the moment it stored and the zone of
// the shop's day its number counted in, as its write gives them back.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/database/shop_time_zone.h"

namespace zivora {

struct StoredSale {
  qint64 ticketNumber = 0;
  QString reference;
  QDateTime soldAt;
  ShopTimeZone shopZone;

  // The code its receipt prints, the history shows and the return dialog finds it by: the date `soldAt` reads in
  // `shopZone`, then the number. Read from what the write stored, never from a second reading of the clock, so that
  // the day it names is the day the number counted in.
  QString displayCode() const;
};

}  // namespace zivora
