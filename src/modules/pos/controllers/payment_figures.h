// What paying a cart comes to: its total, its reseller and loyalty discounts, the net to pay and the points spent or earned; the one reckoning that the payment dialog shows and the sale stores.
#pragma once

#include <QtGlobal>

namespace zivora::app {

class LoyaltyProgramme;
struct PosSession;

struct PaymentFigures {
  // Signed: goods taken back subtract.
  double total = 0;
  double resellerDiscount = 0;
  double pointsDiscount = 0;
  // All of the customer's points, when they buy a discount.
  qint64 pointsRedeemed = 0;
  // Earned only by a sale that redeems none.
  qint64 pointsEarned = 0;

  double discount() const;
  // total − discount, never below 0.
  double netTotal() const;

  // A cash or card payment. With the loyalty programme on and a customer: when `usePoints` and
  // the customer's points buy a discount above 0, they are all redeemed for it; otherwise the
  // total earns the points of its tier.
  static PaymentFigures of(const PosSession& cart, const LoyaltyProgramme& loyalty, bool usePoints);
  // A sale on credit: the reseller discount only; no points are redeemed or earned.
  static PaymentFigures onCredit(const PosSession& cart);
  // What `points` take off a cart of `total`: 0 when there are none or the programme is off; else
  // the programme's value of the points, in DA, or as that percentage of the total; kept within
  // 0..total (0 when the total is not above 0) and rounded to the centime.
  static double pointsDiscountOf(const LoyaltyProgramme& loyalty, qint64 points, double total);
};

}  // namespace zivora::app
