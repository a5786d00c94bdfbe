/*
 * Fills the review figures from one JSON object and two nested ones, which count as empty when
 * missing. Counts then become 0, while averages stay none, so "no average" differs from 0.
 */
#include "platform_client/models/review_stats.h"

#include "platform_client/json_readers.h"

namespace zivora {

ReviewStats ReviewStats::fromJson(const QJsonObject& json) {
  ReviewStats stats;
  stats.total = json::intOr(json.value(QLatin1String("total")));
  stats.pending = json::intOr(json.value(QLatin1String("pending")));
  stats.approved = json::intOr(json.value(QLatin1String("approved")));
  stats.rejected = json::intOr(json.value(QLatin1String("rejected")));
  stats.average = json::dbl(json.value(QLatin1String("average")));
  const QJsonObject distribution = json::obj(json.value(QLatin1String("distribution")));
  for (int rating = 1; rating <= 5; ++rating) {
    // The keys are the texts "1" to "5", stored from index 0: the count under "4" goes to slot 3.
    stats.distribution[rating - 1] = json::intOr(distribution.value(QString::number(rating)));
  }
  const QJsonObject recent = json::obj(json.value(QLatin1String("last_30_days")));
  stats.last30DaysCount = json::intOr(recent.value(QLatin1String("count")));
  stats.last30DaysAverage = json::dbl(recent.value(QLatin1String("average")));
  return stats;
}

}  // namespace zivora
