/*
 * Loads customer reviews page by page with their statistics, moderates or deletes them, and
 * computes the values used to display them. Requests go through call(), which gathers the failure
 * handling in one place, so the handlers passed to it deal only with success. A fresh load chains
 * two requests, statistics then the first page, and the results are stored together once the page
 * arrives.
 */
#include "modules/platform/controllers/reviews_controller.h"

#include <QDebug>
#include <QJsonArray>
#include <algorithm>
#include <type_traits>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

ReviewsController::ReviewsController(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

// Runs `then` with the answer; a refusal is told, any other failure logged, and neither runs `then`.
template <typename T, typename Then>
void ReviewsController::call(QFuture<T> request, Then then) {
  // Only the failure path clears loading_ here; on success that is left to `then`, because it may
  // start another request and the loading state must last until that one ends.
  whenFinished(this, std::move(request), [this, then = std::move(then)](QFuture<T> answer) mutable {
    try {
      // Rethrows a stored exception, which is the only way a void request can report its failure
      // since it has no result to read.
      answer.waitForFinished();
      if constexpr (std::is_void_v<T>) {
        then();
      } else {
        then(answer.result());
      }
      return;
    } catch (const ZivoraApiException& refusal) {
      emit refused(refusal.message());
    } catch (const std::exception& failure) {
      qWarning().noquote() << "[ZIVORA] Reviews: " + clippedText(QString::fromUtf8(failure.what()));
    }
    loading_ = false;
    emit changed();
  });
}

void ReviewsController::load(bool more) {
  loading_ = true;
  emit changed();
  // page_ advances only when a page has arrived: with page_ at 2, a failed request for page 3
  // leaves it at 2, and the next attempt asks for 3 again.
  const int page = more ? page_ + 1 : 1;
  const auto fetchPage = [this, more, page](std::optional<ReviewStats> stats) {
    call(api_.client()->manageReviews(page, filter_), [this, more, page, stats](const QJsonObject& answer) {
      stats_ = stats;
      // Cleared only now, so the old reviews stay in place while the request runs and survive its
      // failure.
      if (!more) reviews_.clear();
      for (const QJsonValue& review : answer.value(QLatin1String("data")).toArray()) {
        if (review.isObject()) reviews_.push_back(review.toObject());
      }
      page_ = page;
      const QJsonObject meta = answer.value(QLatin1String("meta")).toObject();
      // Current page 2 of 3 gives true. Missing numbers both default to 1, which gives false and
      // ends the paging.
      morePages_ = meta.value(QLatin1String("current_page")).toInt(1) < meta.value(QLatin1String("last_page")).toInt(1);
      loading_ = false;
      emit changed();
    });
  };
  // Further pages reuse the statistics already held. Otherwise they are fetched first, and a
  // failure there means no page is requested.
  if (more) {
    fetchPage(stats_);
  } else {
    call(api_.client()->reviewStats(), [fetchPage](const ReviewStats& stats) { fetchPage(stats); });
  }
}

void ReviewsController::setFilter(const QString& key) {
  filter_ = key;
  load();
}

void ReviewsController::moderate(const QJsonObject& review, bool approve) {
  // The returned object is ignored and the list is loaded again; a refusal is handled by call()
  // and leaves the list as it was.
  call(api_.client()->moderateReview(review.value(QLatin1String("id")).toString(), approve),
       [this](const QJsonObject&) { load(); });
}

void ReviewsController::remove(const QJsonObject& review) {
  call(api_.client()->deleteReview(review.value(QLatin1String("id")).toString()), [this](const QJsonObject&) { load(); });
}

QString ReviewsController::ago(const QDateTime& created, const QDateTime& now) {
  const qint64 seconds = created.secsTo(now);
  const qint64 minutes = seconds / 60;
  // Divisions truncate, so 30 seconds gives 0 and is raised to 1 minute, as is a creation time
  // slightly in the future. Further on, 150 minutes reads as 2 h, 1440 as 1 j, and 10080, a full
  // week, as the date.
  if (minutes < 60) return QStringLiteral("il y a %1 min").arg(std::clamp<qint64>(minutes, 1, 59));
  if (minutes / 60 < 24) return QStringLiteral("il y a %1 h").arg(minutes / 60);
  if (minutes / (60 * 24) < 7) return QStringLiteral("il y a %1 j").arg(minutes / (60 * 24));
  return formatDate(created.date());
}

std::array<ReviewsController::Star, 5> ReviewsController::stars(double rating) {
  std::array<Star, 5> row{};
  for (int i = 1; i <= 5; ++i) {
    // A rating of 3.7 gives three full stars, a half one since 3.7 reaches 3.5, and an empty one;
    // 3.4 gives three full and two empty.
    row[size_t(i - 1)] = rating >= i ? Star::Full : rating >= i - 0.5 ? Star::Half : Star::Empty;
  }
  return row;
}

std::array<double, 5> ReviewsController::shares(const std::array<int, 5>& distribution) {
  int sum = 0;
  for (const int count : distribution) sum += count;
  std::array<double, 5> result{};
  // Without any ratings the shares stay at zero, which avoids dividing by zero. Otherwise counts
  // of 0, 1, 0, 1, 2 give 0, 0.25, 0, 0.25 and 0.5.
  if (sum <= 0) return result;
  for (size_t i = 0; i < 5; ++i) result[i] = double(distribution[i]) / sum;
  return result;
}

}  // namespace zivora::app
