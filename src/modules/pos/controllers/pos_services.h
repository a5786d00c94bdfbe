// What the till controller works with: the services every till has, and those of later areas that it does without until they exist.
#pragma once

namespace zivora {

class DatabaseService;
class DebtRefreshService;
class ShopFeatures;
class SyncTrigger;

namespace printing {
class ReceiptPrinter;
}

namespace app {

class AuthController;
class CashRegisterService;
class LoyaltyProgramme;
class RestaurantFloor;
class TillCategories;

struct PosServices {
  DatabaseService& database;
  AuthController& auth;
  ShopFeatures& features;
  CashRegisterService& cashRegister;
  printing::ReceiptPrinter& printer;
  LoyaltyProgramme& loyalty;
  DebtRefreshService& debtRefresh;
  // Null while the program has none: no restaurant mode, no category filter, no synchronisation.
  RestaurantFloor* floor = nullptr;
  TillCategories* categories = nullptr;
  SyncTrigger* sync = nullptr;
};

}  // namespace app
}  // namespace zivora
