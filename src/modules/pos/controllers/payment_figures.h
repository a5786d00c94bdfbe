// What paying a cart comes to: its total, its reseller and loyalty discounts, the net to pay and the points spent or earned; the one reckoning that the payment dialog shows and the sale stores.
#pragma once

#include <QString>
#include <QtGlobal>
#include <map>

namespace zivora::app {

class LoyaltyProgramme;
struct PosSession;

// Goods taken back go back at the price paid for them, and a discount takes off only what the
// cart sells; of goods from a sale on credit, what its debt still owes is taken off the debt
// instead; and of the loyalty points those goods earned, those their customer no longer holds
// (spent on other goods since) are kept back at their value. So one figure, total − discount +
// debtDeducted + pointsKeptBack, is what the sale charges, or, below 0, what goes back to the
// customer as money; the dialog shows it, the sale stores it (its change) and the drawer counts it.
struct PaymentFigures {
  // Of the points that the goods taken back from one sale earned it, those gone, and their value
  // kept back (centimes).
  struct PointsGone {
    qint64 points = 0;
    qint64 keptBack = 0;
  };

  // Signed: goods taken back subtract what they give back.
  double total = 0;
  // The lines sold only.
  double sold = 0;
  double resellerDiscount = 0;
  double pointsDiscount = 0;
  // All of the customer's points, when they buy a discount.
  qint64 pointsRedeemed = 0;
  // Earned only by a sale that redeems none and sells something.
  qint64 pointsEarned = 0;
  // What the goods taken back take off the debts of the sales on credit they came from.
  double debtDeducted = 0;
  // By the sale the goods came from, where some are gone.
  std::map<QString, PointsGone> pointsGone;
  // The value of all of them, kept back from the money the goods give back.
  double pointsKeptBack = 0;
  // Some points are gone and the programme gives a point no value in dinars (it is a percentage
  // of a cart): nothing can be kept back for them, and the cart is not paid.
  bool pointsWithoutValue = false;

  double discount() const;
  // total − discount + debtDeducted + pointsKeptBack, in centimes: what the cart charges, or, below
  // 0, what it gives back as money.
  qint64 charged() const;
  // That figure, never below 0.
  double netTotal() const;
  // What goes back to the customer as money: the opposite of that figure when it is below 0,
  // else 0.
  double refund() const;

  // A cash or card payment. With the loyalty programme on and a customer: when `usePoints` and
  // the customer's points buy a discount above 0, they are all redeemed for it; otherwise what
  // the cart sells earns the points of its tier, none when it sells nothing.
  static PaymentFigures of(const PosSession& cart, const LoyaltyProgramme& loyalty, bool usePoints);
  // A sale on credit: the reseller discount only; no points are redeemed or earned.
  static PaymentFigures onCredit(const PosSession& cart, const LoyaltyProgramme& loyalty);
  // What `points` take off a cart: 0 when there are none or the programme is off; else the
  // programme's value of the points, in DA, or as that percentage of what the cart sells; kept
  // within 0..`ceiling` (what is left to pay once the goods taken back, less what they take off
  // debts, and the reseller discount are off, so that points never turn into money handed back)
  // and rounded to the centime.
  static double pointsDiscountOf(const LoyaltyProgramme& loyalty, qint64 points, double sold, double ceiling);

 private:
  // The points gone of the goods taken back, sale by sale in the order their returns are written,
  // and their value: each customer holds the points read with the sale, after what this cart's
  // sale redeems and earns when the customer is its own, less what the goods ahead took back. A
  // point is worth what the programme gives it in dinars, and what is kept back from goods is at
  // most what they give back as money.
  void keepBackPointsGone(const PosSession& cart, const LoyaltyProgramme& loyalty);
};

}  // namespace zivora::app
