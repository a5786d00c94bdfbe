#include "modules/pos/controllers/payment_figures.h"

#include <algorithm>

#include "core/database/centimes.h"
#include "modules/pos/controllers/pos_session.h"
#include "modules/settings/controllers/loyalty_programme.h"

namespace zivora::app {

double PaymentFigures::discount() const { return dinars(centimes(pointsDiscount) + centimes(resellerDiscount)); }

namespace {

// What the cart charges, in centimes; below 0, what it gives back as money.
qint64 charged(const PaymentFigures& figures) {
  return centimes(figures.total) - centimes(figures.discount()) + centimes(figures.debtDeducted);
}

}  // namespace

double PaymentFigures::netTotal() const { return dinars(std::max<qint64>(0, charged(*this))); }

double PaymentFigures::refund() const { return dinars(std::max<qint64>(0, -charged(*this))); }

PaymentFigures PaymentFigures::of(const PosSession& cart, const LoyaltyProgramme& loyalty, bool usePoints) {
  PaymentFigures figures = onCredit(cart);
  if (!cart.customer || !loyalty.fidelityEnabled()) return figures;
  const qint64 points = cart.customer->points;
  if (usePoints && points > 0) {
    const double ceiling = dinars(std::max<qint64>(0, charged(figures)));
    figures.pointsDiscount = pointsDiscountOf(loyalty, points, figures.sold, ceiling);
    // Points that buy nothing are kept.
    if (figures.pointsDiscount > 0) {
      figures.pointsRedeemed = points;
      return figures;
    }
  }
  // Earned by what the cart sells: goods it takes back give back, with their return, what they
  // earned their own sale.
  figures.pointsEarned = loyalty.calculatePoints(figures.sold);
  return figures;
}

PaymentFigures PaymentFigures::onCredit(const PosSession& cart) {
  PaymentFigures figures;
  figures.total = cart.total();
  figures.sold = cart.soldTotal();
  figures.resellerDiscount = cart.resellerDiscount;
  figures.debtDeducted = cart.debtDeducted();
  return figures;
}

double PaymentFigures::pointsDiscountOf(const LoyaltyProgramme& loyalty, qint64 points, double sold, double ceiling) {
  if (points <= 0 || !loyalty.fidelityEnabled() || !(ceiling > 0)) return 0;
  const double value = loyalty.calculateDiscount(points);
  const double discount = loyalty.conversionType() == FidelityConfig::amount ? value : value * sold / 100.0;
  return dinars(centimes(std::clamp(discount, 0.0, ceiling)));
}

}  // namespace zivora::app
