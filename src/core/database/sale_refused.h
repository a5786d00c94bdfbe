// The refusal of a sale or a return whose write found the state it relies on changed by another till.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown inside the sale's (or the return's) locked block, which then writes nothing. what() is
// the French message for the till's error banner.
class SaleRefused : public ShownError {
 public:
  enum class Reason {
    ClosedCashSession,  // stamped with a cash session closed meanwhile (at another till of the station)
    PointsSpent,        // the customer holds fewer loyalty points than the sale redeems
    AlreadyReturned     // more goods taken back than their sale has left to return
  };

  // `productName`: the goods that AlreadyReturned tells of.
  explicit SaleRefused(Reason reason, const QString& productName = {});

  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace zivora
