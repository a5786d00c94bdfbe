// A till for the benchmarks: every service a till has, over its own database, its raw printer chosen by the benchmark.
#pragma once

#include <QTemporaryDir>

#include "core/database/database_service.h"
#include "core/printing/receipt_printer.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/local_store.h"
#include "core/services/shop_features.h"
#include "core/sync/api_service.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/settings/controllers/loyalty_programme.h"

namespace zivora::bench {

// The database is initialised and selling needs no open cash session.
template <typename Printer>
struct BenchTill {
  QTemporaryDir storeDir;
  LocalStore store{storeDir.path()};
  DatabaseService database;
  Printer rawPrinter;
  ApiService api{database};
  app::AuthController auth{api, database, store};
  ShopFeatures features{database};
  app::CashRegisterService cashRegister{database, store};
  printing::ReceiptPrinter printer{database, rawPrinter};
  app::LoyaltyProgramme loyalty{database};
  DebtRefreshService debtRefresh;
  app::PosController pos{app::PosServices{.database = database,
                                          .auth = auth,
                                          .features = features,
                                          .cashRegister = cashRegister,
                                          .printer = printer,
                                          .loyalty = loyalty,
                                          .debtRefresh = debtRefresh}};

  explicit BenchTill(DatabaseService::ExecutorFactory factory) : database(store, std::move(factory)) {
    database.initDb();
    app::CashRegisterService::setRequired(store, false);
  }
};

}  // namespace zivora::bench
