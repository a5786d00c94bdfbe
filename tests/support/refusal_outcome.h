// What a change came to in a table of refusals: the French message of the refusal it threw, or "allowed".
#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "core/utils/background_failure.h"

namespace zivora::test {

// `Refusal` is the refusal type, whose message() is the French text; any other exception passes on.
template <typename Refusal>
QString outcomeOf(const std::function<void()>& change) {
  try {
    change();
    return QStringLiteral("allowed");
  } catch (const Refusal& refusal) {
    return refusal.message();
  }
}

// What a screen shows of whatever the change threw (BackgroundFailure::message), or "allowed".
inline QString shownOutcomeOf(const std::function<void()>& change) {
  try {
    change();
    return QStringLiteral("allowed");
  } catch (...) {
    return BackgroundFailure(std::current_exception()).message();
  }
}

}  // namespace zivora::test
