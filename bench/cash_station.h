// A cash station of the shop: its till's database service over its own connection and its cash register, which opens
// and closes the station's drawer as the register's dialogs do.
#pragma once

#include <QTemporaryDir>

#include "core/database/database_service.h"
#include "core/services/local_store.h"
#include "modules/cash_register/controllers/cash_register_service.h"

namespace zivora::bench {

inline const app::Cashier kCashier{QStringLiteral("caissier-1"), QStringLiteral("Samia"), QStringLiteral("cashier")};

struct CashStation {
  QTemporaryDir storeDir;
  LocalStore store{storeDir.path()};
  DatabaseService service;
  app::CashRegisterService cashRegister{service, store};

  // Opened, its first statement run (where the opening's checks run) and the shop's time zone read as its sign-in
  // reads it, under the station name given.
  CashStation(DatabaseService::ExecutorFactory factory, const QString& station) : service(store, std::move(factory)) {
    name(station);
    service.initDb();
    service.getSetting(QStringLiteral("shop_name"));
    service.shopTimeZone();
  }

  // The station's name from now on: a name no session was opened under starts with its drawer closed.
  void name(const QString& station) { app::CashRegisterService::setStation(store, station); }

  void open() { cashRegister.open(0, kCashier); }
  // Counted as expected, nothing kept for the next session.
  void close() { cashRegister.close(std::nullopt, 0, 0, kCashier); }
};

}  // namespace zivora::bench
