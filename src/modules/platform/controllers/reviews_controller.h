// The reviews of the linked shop: the statistics, the reviews page by page under a status filter, and their moderation.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform_client/models/review_stats.h"

namespace zivora {
class ApiService;
}

namespace zivora::app {

class ReviewsController : public QObject {
  Q_OBJECT

 public:
  enum class Star { Full, Half, Empty };

  // The filter keys, in the order of the chips; each is sent as the status asked.
  static inline const std::array<const char*, 5> filters = {"all", "pending", "approved", "rejected", "unique"};

  explicit ReviewsController(ApiService& api, QObject* parent = nullptr);

  const QString& filter() const { return filter_; }
  // The review objects as the platform sent them, in the order received.
  const std::vector<QJsonObject>& reviews() const { return reviews_; }
  const std::optional<ReviewStats>& stats() const { return stats_; }
  bool morePages() const { return morePages_; }
  bool loading() const { return loading_; }

  // The first page with fresh statistics, or with `more` the next page appended.
  void load(bool more = false);
  void setFilter(const QString& key);
  void moderate(const QJsonObject& review, bool approve);
  void remove(const QJsonObject& review);

  // "il y a N min" (1 to 59, also for a time ahead), "il y a N h", "il y a N j", then the French date.
  static QString ago(const QDateTime& created, const QDateTime& now);
  static std::array<Star, 5> stars(double rating);
  // The share of each rating, 1 to 5, in the sum of the five counts; all 0 when the sum is 0.
  static std::array<double, 5> shares(const std::array<int, 5>& distribution);

 signals:
  void changed();
  void refused(const QString& message);

 private:
  template <typename T, typename Then>
  void call(QFuture<T> request, Then then);

  ApiService& api_;
  QString filter_ = QStringLiteral("all");
  std::vector<QJsonObject> reviews_;
  std::optional<ReviewStats> stats_;
  int page_ = 1;
  bool morePages_ = false;
  bool loading_ = true;
};

}  // namespace zivora::app
