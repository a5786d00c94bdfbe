/*
 * Works out what a cart charges or gives back. onCredit() copies the cart's totals, and of()
 * builds on it with the points spent or earned. keepBackPointsGone() reads pointsRedeemed and
 * pointsEarned, so it has to run again once either is set. netTotal() and refund() are the two
 * sides of charged(), so at most one of them is above 0.
 */
#include "modules/pos/controllers/payment_figures.h"

#include <algorithm>

#include "core/database/centimes.h"
#include "modules/pos/controllers/pos_session.h"
#include "modules/settings/controllers/loyalty_programme.h"

namespace zivora::app {

double PaymentFigures::discount() const { return dinars(centimes(pointsDiscount) + centimes(resellerDiscount)); }

qint64 PaymentFigures::charged() const {
  // A total of 100 with a discount of 10, 5 taken off debts and 2 kept back charges 100 − 10 + 5 +
  // 2 = 97.
  return centimes(total) - centimes(discount()) + centimes(debtDeducted) + centimes(pointsKeptBack);
}

double PaymentFigures::netTotal() const { return dinars(std::max<qint64>(0, charged())); }

double PaymentFigures::refund() const { return dinars(std::max<qint64>(0, -charged())); }

PaymentFigures PaymentFigures::of(const PosSession& cart, const LoyaltyProgramme& loyalty, bool usePoints) {
  PaymentFigures figures = onCredit(cart, loyalty);
  if (!cart.customer || !loyalty.fidelityEnabled()) return figures;
  const qint64 points = cart.customer->points;
  if (usePoints && points > 0) {
    // What is left to pay before anything is kept back for points gone: the redemption changes
    // which points are gone, reckoned again below.
    const double ceiling = dinars(std::max<qint64>(0, figures.charged() - centimes(figures.pointsKeptBack)));
    figures.pointsDiscount = pointsDiscountOf(loyalty, points, figures.sold, ceiling);
    // Points that buy nothing are kept.
    if (figures.pointsDiscount > 0) {
      // All the points go even when the ceiling cuts their value: points worth 50 on a cart with
      // 30 left to pay take off 30.
      figures.pointsRedeemed = points;
      figures.keepBackPointsGone(cart, loyalty);
      return figures;
    }
  }
  // Earned by what the cart sells, when it sells something: goods it takes back give back, with
  // their return, what they earned their own sale.
  if (figures.sold > 0) figures.pointsEarned = loyalty.calculatePoints(figures.sold);
  figures.keepBackPointsGone(cart, loyalty);
  return figures;
}

PaymentFigures PaymentFigures::onCredit(const PosSession& cart, const LoyaltyProgramme& loyalty) {
  PaymentFigures figures;
  figures.total = cart.total();
  figures.sold = cart.soldTotal();
  figures.resellerDiscount = cart.resellerDiscount;
  figures.debtDeducted = cart.debtDeducted();
  figures.keepBackPointsGone(cart, loyalty);
  return figures;
}

void PaymentFigures::keepBackPointsGone(const PosSession& cart, const LoyaltyProgramme& loyalty) {
  // Starts afresh, since of() runs this a second time on figures that onCredit() has already
  // filled.
  pointsGone.clear();
  pointsWithoutValue = false;
  std::map<QString, qint64> held;
  qint64 keptBack = 0;
  for (const QString& saleId : cart.salesTakenFrom()) {
    const auto sale = cart.takenFrom.find(saleId);
    if (sale == cart.takenFrom.end() || !sale->second.customer() || !sale->second.customerPoints()) continue;
    const QString& customer = *sale->second.customer();
    qint64 start = *sale->second.customerPoints();
    if (cart.customer && cart.customer->id == customer) {
      start = std::max<qint64>(0, start - pointsRedeemed) + pointsEarned;
    }
    // The starting balance counts for a customer's first sale here; a later sale finds what the
    // earlier ones left. With 40 held and 30 taken back twice, the second sale starts from 10.
    qint64& holds = held.try_emplace(customer, start).first->second;
    const qint64 taken = cart.pointsTakenBackFrom(saleId);
    const qint64 gone = ReturnableGoods::pointsGone(taken, holds);
    holds = std::max<qint64>(0, holds - taken);
    if (gone == 0) continue;
    if (loyalty.conversionType() != FidelityConfig::amount) {
      pointsWithoutValue = true;
      continue;
    }
    const qint64 paidBack = std::max<qint64>(0, cart.valueTakenBackFrom(saleId) - cart.debtPartOf(saleId));
    // Goods worth 100 of which 70 go off a debt pay back 30, so points valued at 45 keep back 30.
    const qint64 value = std::clamp<qint64>(centimes(loyalty.calculateDiscount(gone)), 0, paidBack);
    pointsGone[saleId] = {gone, value};
    keptBack += value;
  }
  pointsKeptBack = dinars(keptBack);
}

double PaymentFigures::pointsDiscountOf(const LoyaltyProgramme& loyalty, qint64 points, double sold, double ceiling) {
  if (points <= 0 || !loyalty.fidelityEnabled() || !(ceiling > 0)) return 0;
  const double value = loyalty.calculateDiscount(points);
  // As a percentage, a value of 5 on 200 sold takes off 10; goods taken back do not lower that
  // base.
  const double discount = loyalty.conversionType() == FidelityConfig::amount ? value : value * sold / 100.0;
  return dinars(centimes(std::clamp(discount, 0.0, ceiling)));
}

}  // namespace zivora::app
