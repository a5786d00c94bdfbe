// The shop's loyalty programme as the setting `fidelity_config` stores it: tiers of points earned by sale total, and what a redeemed point is worth.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace zivora::app {

// A sale total from `min` to `max` DA (both included) earns `points`; a fraction of a point is
// dropped when the points are counted.
struct FidelityTier {
  double min = 0;
  double max = 0;
  double points = 0;
};

class FidelityConfig {
 public:
  static inline const QString percent = QStringLiteral("percent");
  static inline const QString amount = QStringLiteral("amount");

  bool enabled = false;
  // In the order they were added; never sorted, they may overlap or leave gaps.
  std::vector<FidelityTier> tiers;
  // "percent": a point is worth a percentage of the cart; "amount": an amount in DA.
  QString conversionType = percent;
  double perPoint = 0.5;

  // The stored text read over `previous`: missing or empty gives the defaults; a text that is no
  // JSON object leaves `previous` as it was; a value of the wrong kind (tiers not an array, the
  // conversion not an object, its type not a text, its value per point not a number) ends the
  // reading there, keeping what was read before it and `previous` for the rest. A tier that is not
  // an object with three numbers can match no total and is left out.
  static FidelityConfig read(const std::optional<QString>& stored, const FidelityConfig& previous);
  // {"enabled", "tiers": [{"min", "max", "points"}], "conversion": {"type", "per_point"}}, the
  // bounds and the value per point as reals, the points whole.
  QByteArray toJson() const;

  // The points of the first tier that holds the total; 0 when the programme is off or none does.
  qint64 calculatePoints(double total) const;
  // Below 1 point 0; with "amount" the points times the value per point, in DA; otherwise the
  // same product limited to 0..100, a percentage. The on/off flag is not consulted.
  double calculateDiscount(qint64 points) const;
};

}  // namespace zivora::app
