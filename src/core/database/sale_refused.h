// The refusal of a sale, a return or any other taking whose write found the state it relies on changed by another till.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

class BackgroundFailure;

// Thrown inside the write's locked block, which then writes nothing. what() is the French message
// for the screen's error banner. Every taking stamped with a cash session (sale, return, payment,
// cash movement) is refused as ClosedCashSession once that session is closed.
class SaleRefused : public ShownError {
 public:
  enum class Reason {
    ClosedCashSession,  // stamped with a cash session closed meanwhile (at another till of the station)
    ClosingAhead,       // stamped with none, at a moment that a closing stamped by a clock ahead still covers
    PointsSpent,        // the customer holds fewer loyalty points than the sale redeems
    AlreadyReturned,    // more goods taken back than their sale has left to return
    ReturnValueChanged, // another return of the sale, stored since, changed what the goods give back
    DebtChanged,        // the debt of the sale on credit changed since the return was priced
    PointsChanged       // the points of the customer the goods taken back earned them changed since
  };

  // `productName`: the goods that AlreadyReturned and ReturnValueChanged tell of.
  explicit SaleRefused(Reason reason, const QString& productName = {});

  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

// A call run off the UI thread was refused because another till closed this till's cash session:
// the screen then reads the session again and asks for an opening.
bool isClosedCashSession(const BackgroundFailure& failure);

}  // namespace zivora
