/*
 * Holds the state behind one tab that publishes missing products to the online shop.
 * CatalogueLinkService supplies a plan, choose() writes the user's category picks into it, and
 * push() hands that same plan back to be sent. Answers come back asynchronously, and changed()
 * tells the view to read the getters again. A push that ends with a report is followed by a fresh
 * plan, whereas one that fails as a whole leaves its reason in pushFailure_.
 */
#include "modules/platform/controllers/online_catalogue_controller.h"

#include <QPointer>
#include <algorithm>

#include "core/utils/background_failure.h"
#include "modules/platform/controllers/catalogue_link_service.h"
#include "platform_client/when_finished.h"

namespace zivora::app {

OnlineCatalogueController::OnlineCatalogueController(CatalogueLinkService& service, QObject* parent)
    : QObject(parent), service_(service) {
  // A push started from a tab since closed is over: what the shop lacks has changed.
  connect(&service_, &CatalogueLinkService::pushFinished, this, [this] {
    // While busy_ is set, the push is this tab's own and its completion handler in push() does the
    // reloading.
    if (!busy_) load();
  });
}

bool OnlineCatalogueController::canPush() const {
  return plan_ && !busy_ && !service_.pushing() && !plan_->products.empty() &&
         std::all_of(plan_->choices.begin(), plan_->choices.end(),
                     [](const CategoryChoice& choice) { return choice.categoryId.has_value(); });
}

void OnlineCatalogueController::load() {
  // Dropping the plan makes canPush() false until the new answer arrives. report_ is left alone,
  // so the outcome of the last push stays readable during the reload.
  plan_.reset();
  error_.reset();
  emit changed();
  whenFinished(this, service_.prepare(this), [this](QFuture<CataloguePlan> answer) {
    try {
      plan_ = answer.result();
    } catch (...) {
      error_ = BackgroundFailure(std::current_exception()).screenText();
    }
    emit changed();
  });
}

void OnlineCatalogueController::choose(std::size_t choice, const QString& categoryId) {
  // A reload may have removed the plan since the view was drawn, and an index past the end is
  // ignored: with 3 choices, 3 does nothing.
  if (!plan_ || choice >= plan_->choices.size()) return;
  plan_->choices[choice].categoryId = categoryId;
  emit changed();
}

void OnlineCatalogueController::push() {
  if (!canPush()) return;
  busy_ = true;
  report_.reset();
  pushFailure_.reset();
  progress_ = std::pair(0, int(plan_->products.size()));
  emit changed();
  const auto over = [this] {
    busy_ = false;
    progress_.reset();
  };
  whenFinished(this,
               service_.push(*plan_,
                             // The push outlives a tab closed meanwhile.
                             [self = QPointer(this)](int handled, int total) {
                               if (!self) return;
                               self->progress_ = std::pair(handled, total);
                               emit self->changed();
                             }),
               [this, over](QFuture<PushReport> answer) {
                 // Needed on success and failure alike, because canPush() stays false as long as
                 // busy_ is set.
                 over();
                 try {
                   report_ = answer.result();
                 } catch (...) {
                   pushFailure_ = BackgroundFailure(std::current_exception()).screenText();
                   emit changed();
                   return;
                 }
                 load();
               });
}

}  // namespace zivora::app
