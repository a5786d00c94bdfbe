// What a sale has left to take back, checked by the write of a return of it.
#pragma once

namespace zivora {

class AppDatabase;
struct NewReturn;

class ReturnableGoods {
 public:
  // Run inside the return's locked block, before it writes: throws SaleRefused (AlreadyReturned)
  // when, for a product and variant, the return takes back more than its sale's lines sold less
  // what the sale's stored returns took back already (from any till, in any cart). A sale that is
  // not stored has nothing to take back.
  static void check(const AppDatabase& database, const NewReturn& saleReturn);
};

}  // namespace zivora
