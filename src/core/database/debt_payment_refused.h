// The refusal of a debt payment that names no debt or whose amount the debt cannot take.
#pragma once

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown before anything is written; what() is the French message for the screen's error banner.
class DebtPaymentRefused : public ShownError {
 public:
  enum class Reason {
    UnknownDebt,    // no debt of that type has that id
    NotPositive,    // an amount of 0 or less (to the centime)
    AboveRemaining,   // more than the debt still owes (beyond half a centime)
    ClosedCashSession // the payment counts in a cash session that is closed
  };

  // `remaining`: what the debt still owes, in dinars, told by AboveRemaining.
  explicit DebtPaymentRefused(Reason reason, double remaining = 0);

  Reason reason() const { return reason_; }
  double remaining() const { return remaining_; }

 private:
  Reason reason_;
  double remaining_;
};

}  // namespace zivora
