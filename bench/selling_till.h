// A till selling a 5-line cash sale with a customer into an open cash session: the cart and the
// till over its database, seeded once with the products, the customer and the session.
#pragma once

#include <QTemporaryDir>
#include <QUuid>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/new_sale.h"
#include "core/database/sync_payloads.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"

namespace zivora::bench {

constexpr int kLines = 5;
inline const QString kCustomer = QStringLiteral("client-1");
inline const QString kSession = QStringLiteral("session-1");

inline QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A cash sale of one unit of each of five products to the customer, who redeems 1 point and
// earns 2; its ticket number left to the write, as the till leaves it.
inline NewSale cart() {
  std::vector<SaleItemData> items;
  for (int i = 0; i < kLines; ++i) {
    items.push_back({.id = newId(),
                     .productId = QStringLiteral("prod-%1").arg(i),
                     .productName = QStringLiteral("Produit %1").arg(i),
                     .quantity = 1,
                     .unitPrice = 150.0 + i,
                     .subtotal = 150.0 + i});
  }
  NewSale sale{.saleId = newId(),
               .paymentMethod = QStringLiteral("cash"),
               .items = std::move(items),
               .total = 760.0,
               .amountReceived = 1000.0,
               .customerId = kCustomer,
               .reference = QStringLiteral("ABCDEFGH"),
               .pointsEarned = 2,
               .pointsRedeemed = 1};
  sale.change = 240.0;
  sale.payload = SyncPayloads::sale(sale.saleId, sale.items, sale.total, 0.0, kCustomer, 2);
  return sale;
}

// The i-th product of the cart, in stock for every sale of a run.
inline ProductsCompanion product(int i) {
  return ProductsCompanion::insert({.id = QStringLiteral("prod-%1").arg(i),
                                    .type = QStringLiteral("simple"),
                                    .name = QStringLiteral("Produit %1").arg(i),
                                    .slug = QStringLiteral("produit-%1").arg(i),
                                    .isVariable = false,
                                    .stock = 1000000,
                                    .warehouseStock = 1000000});
}

// A till over its own connection to the database, with the schema and indexes the program makes,
// the five products, the customer and the open cash session its sales are stamped with.
struct SellingTill {
  QTemporaryDir storeDir;
  LocalStore store{storeDir.path()};
  DatabaseService service;

  explicit SellingTill(DatabaseService::ExecutorFactory factory) : service(store, std::move(factory)) {
    service.initDb();
    service.setActiveCashSessionId(kSession);
    const std::shared_ptr<AppDatabase> database = service.db();
    if (database->getSetting(QStringLiteral("seeded"))) return;
    for (int i = 0; i < kLines; ++i) service.createProduct(product(i));
    sql::insert(*database, database->customers(),
                CustomersCompanion::insert({.id = kCustomer,
                                            .name = QStringLiteral("Client"),
                                            .phone = QStringLiteral("0550000000"),
                                            .points = 1000000000,
                                            .totalSpent = 0.0,
                                            .createdAt = QDateTime::currentDateTime()}));
    sql::insert(*database, database->cashSessions(),
                CashSessionsCompanion::insert({.id = kSession,
                                               .number = 1,
                                               .station = QStringLiteral("Caisse 1"),
                                               .openedAt = QDateTime::currentDateTime(),
                                               .openingFloat = 0.0}));
    database->saveSetting(QStringLiteral("seeded"), QStringLiteral("1"));
  }
};

}  // namespace zivora::bench
