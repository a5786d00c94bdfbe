/*
 * Translates the loyalty settings between stored JSON and tiers with a conversion rule, and
 * applies them. One calculation turns a sale total into points, the other turns points into a
 * discount.
 */
#include "modules/settings/controllers/fidelity_config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "core/utils/ordered_json.h"

namespace zivora::app {

namespace {

// Gives none unless all three values are JSON numbers, so a tier with "min": "10" as text is
// dropped while its neighbours are kept.
std::optional<FidelityTier> tierOf(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject object = value.toObject();
  const QJsonValue min = object.value(QStringLiteral("min"));
  const QJsonValue max = object.value(QStringLiteral("max"));
  const QJsonValue points = object.value(QStringLiteral("points"));
  if (!min.isDouble() || !max.isDouble() || !points.isDouble()) return std::nullopt;
  return FidelityTier{min.toDouble(), max.toDouble(), points.toDouble()};
}

}  // namespace

// Nothing stored gives the defaults, and text that is not a JSON object gives the previous
// settings. Otherwise fields are applied in order until one has the wrong type: with "conversion":
// 5, the new enabled flag and tiers hold, but the previous conversion stays.
FidelityConfig FidelityConfig::read(const std::optional<QString>& stored, const FidelityConfig& previous) {
  if (!stored || stored->isEmpty()) return FidelityConfig{};
  const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8());
  if (!document.isObject()) return previous;
  const QJsonObject object = document.object();

  FidelityConfig config = previous;
  // Only a literal true enables; 1, "true" or a missing key disables.
  config.enabled = object.value(QStringLiteral("enabled")) == QJsonValue(true);

  const QJsonValue tiers = object.value(QStringLiteral("tiers"));
  if (!tiers.isUndefined() && !tiers.isArray()) return config;
  // A missing "tiers" key also gets here and leaves the list empty.
  config.tiers.clear();
  for (const QJsonValue& element : tiers.toArray()) {
    if (const std::optional<FidelityTier> tier = tierOf(element)) config.tiers.push_back(*tier);
  }

  const QJsonValue conversion = object.value(QStringLiteral("conversion"));
  if (!conversion.isUndefined() && !conversion.isObject()) return config;
  const QJsonValue type = conversion.toObject().value(QStringLiteral("type"));
  if (!type.isUndefined() && !type.isString()) return config;
  // A missing type becomes percent, and a missing rate below becomes 0.5.
  config.conversionType = type.isString() ? type.toString() : percent;
  const QJsonValue perPoint = conversion.toObject().value(QStringLiteral("per_point"));
  if (!perPoint.isUndefined() && !perPoint.isDouble()) return config;
  config.perPoint = perPoint.isDouble() ? perPoint.toDouble() : 0.5;
  return config;
}

QByteArray FidelityConfig::toJson() const {
  JsonArray tierArray;
  for (const FidelityTier& tier : tiers) {
    JsonObject entry;
    entry.append(QStringLiteral("min"), tier.min)
        .append(QStringLiteral("max"), tier.max)
        .append(QStringLiteral("points"), qint64(std::trunc(tier.points)));
    tierArray.append(std::move(entry));
  }
  JsonObject conversion;
  conversion.append(QStringLiteral("type"), conversionType).append(QStringLiteral("per_point"), perPoint);
  JsonObject config;
  config.append(QStringLiteral("enabled"), enabled)
      .append(QStringLiteral("tiers"), std::move(tierArray))
      .append(QStringLiteral("conversion"), std::move(conversion));
  return config.toJson();
}

// Both ends of a tier are inclusive and the first match wins: with tiers 0-1000 and 1000-2000, a
// total of 1000 earns the first one's points. A total outside every tier earns 0.
qint64 FidelityConfig::calculatePoints(double total) const {
  if (!enabled) return 0;
  for (const FidelityTier& tier : tiers) {
    if (tier.min <= total && tier.max >= total) return qint64(std::trunc(tier.points));
  }
  return 0;
}

// At 0.5 per point, 250 points give 125: returned as it is for an amount, held to 100 for a
// percentage.
double FidelityConfig::calculateDiscount(qint64 points) const {
  if (points < 1) return 0;
  const double value = double(points) * perPoint;
  if (conversionType == amount) return value;
  return std::clamp(value, 0.0, 100.0);
}

}  // namespace zivora::app
