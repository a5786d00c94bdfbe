#include "core/database/unsettled_takings.h"

#include "core/database/commit_outcome_unknown.h"
#include "core/utils/background_failure.h"

namespace zivora {

bool UnsettledTakings::failed(const QString& id, const BackgroundFailure& failure) {
  if (failure.as<CommitOutcomeUnknown>()) {
    if (!id.isEmpty()) unknown_.insert(id);
    return true;
  }
  // Known not stored: the next attempt writes it without looking for it.
  unknown_.remove(id);
  return false;
}

}  // namespace zivora
