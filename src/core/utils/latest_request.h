// Keeps only the newest answer of a query asked again before it answered (search as you type, a change of period).
#pragma once

#include <QObject>
#include <QtGlobal>
#include <memory>
#include <utility>

#include "core/utils/run_in_background.h"

namespace zivora {

// One per repeated query, held by its controller. Each run supersedes the runs before it: their
// outcomes, success or failure, are dropped when they arrive, so what the controller shows always
// answers the newest request, whichever call ends last.
class LatestRequest {
 public:
  // As runInBackground; `done` and `failed` run only for the newest request.
  template <typename Call, typename Done, typename Failed>
  void run(Receivers receivers, Call call, Done done, Failed failed) {
    const quint64 request = ++*newest_;
    runInBackground(
        std::move(receivers), std::move(call),
        [newest = newest_, request, done = std::move(done)](auto&& result) mutable {
          if (*newest == request) done(std::forward<decltype(result)>(result));
        },
        [newest = newest_, request, failed = std::move(failed)](const BackgroundFailure& failure) mutable {
          if (*newest == request) detail::deliverFailure(failed, failure);
        });
  }

  // Drops the outcome of every run so far, as a newer request that needs no query would.
  void supersede() { ++*newest_; }

 private:
  // Shared with the callbacks, which may outlive a moved-from or destroyed holder.
  std::shared_ptr<quint64> newest_ = std::make_shared<quint64>(0);
};

}  // namespace zivora
