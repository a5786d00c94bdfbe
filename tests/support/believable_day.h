// A shop's day as the pictures of the program show it: a few products, one of them running low, and the day's sales
// by two cashiers, each with its own ticket number.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/database/app_database.h"
#include "core/database/table_statements.h"

namespace zivora::test {

// `cashier` is who signed in; a second cashier, Samia, made the other sales.
inline void addBelievableDay(const AppDatabase& db, QDate day, const QString& cashier) {
  // The source text is UTF-8 and some names carry accents ("Thé à la menthe"), so the loop below
  // reads these strings with fromUtf8. The baguette, at 3, is the product running low.
  const struct {
    const char* id;
    const char* name;
    int stock;
  } products[] = {{"croissant", "Croissant au beurre", 42}, {"pain-chocolat", "Pain au chocolat", 36},
                  {"baguette", "Baguette tradition", 3},   {"tarte", "Tarte aux fraises", 8},
                  {"the", "Thé à la menthe", 60}};
  for (const auto& product : products) {
    // The id serves as the slug too, and one figure fills both stock fields, so the croissant gets
    // 42 in each.
    sql::insert(db, db.products(),
                ProductsCompanion::insert({.id = QString::fromUtf8(product.id),
                                           .type = QStringLiteral("simple"),
                                           .name = QString::fromUtf8(product.name),
                                           .slug = QString::fromUtf8(product.id),
                                           .isVariable = false,
                                           .stock = product.stock,
                                           .warehouseStock = product.stock}));
  }
  // Rows stand in order of time, which keeps ticket numbers rising through the day. The totals add
  // up to 5330: 2150 for `cashier` (360 + 1250 + 540) and 3180 for the second one (780 + 2400).
  const struct {
    const char* reference;
    QTime at;
    double total;
    const char* method;
    bool bySecond;
  } sales[] = {{"K7Q2M9XA", QTime(8, 12), 360, "cash", false},   {"P3V8L1TD", QTime(9, 47), 1250, "cash", false},
               {"B5N4R7WC", QTime(11, 5), 780, "card", true},    {"H2J9S6EF", QTime(12, 30), 2400, "debt", true},
               {"T8G3Y5KU", QTime(15, 18), 540, "cash", false}};
  // Raised before use, so the tickets run from 1 to 5. It restarts with each call, and the ids are
  // fixed too: a second call on the same database would repeat both, even for another day.
  int ticket = 0;
  for (const auto& sale : sales) {
    SalesCompanion row = SalesCompanion::insert({.id = QString::fromUtf8(sale.reference),
                                                 .reference = QString::fromUtf8(sale.reference),
                                                 .ticketNumber = ++ticket,
                                                 .total = sale.total,
                                                 .discount = 0.0,
                                                 .paymentMethod = QString::fromUtf8(sale.method),
                                                 .soldAt = QDateTime(day, sale.at),
                                                 .pointsEarned = 0,
                                                 .pointsRedeemed = 0,
                                                 .discountFromPoints = 0.0});
    // Only the name tells the cashiers apart; passing "Samia" as `cashier` would merge all five
    // sales under one.
    row.processedByName = sale.bySecond ? QStringLiteral("Samia") : cashier;
    sql::insert(db, db.sales(), row);
  }
}

}  // namespace zivora::test
