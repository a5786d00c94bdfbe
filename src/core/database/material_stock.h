// The one way a raw material's stock changes: a movement row and the same signed amount added to the stock.
#pragma once

#include <QString>
#include <optional>

namespace zivora {

class AppDatabase;

class MaterialStock {
 public:
  struct Move {
    QString materialId;
    QString reason;  // "sale", "adjust", "slip_in", "slip_out" or "slip_return"
    double quantity = 0;  // above 0 adds to the stock, below 0 takes from it
    std::optional<QString> saleId = std::nullopt;
    std::optional<QString> slipId = std::nullopt;
    std::optional<double> unitCost = std::nullopt;
  };

  // Inserts the movement stamped now, then adds its quantity to the stock in one statement, so
  // that movements written by several tills at once all count. Runs in the caller's transaction.
  static void move(const AppDatabase& database, const Move& move);
};

}  // namespace zivora
