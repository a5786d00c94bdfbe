/*
 * Matches two records' fields by label, not by position, and gives each difference as a label with
 * its old and new text.
 */
#include "core/utils/stale_form.h"

#include <algorithm>

namespace zivora {

QString StaleForm::Change::text() const {
  const auto shown = [](const QString& value) { return value.isEmpty() ? QStringLiteral("—") : value; };
  return label + QStringLiteral(" : ") + shown(before) + QStringLiteral(" → ") + shown(after);
}

std::vector<StaleForm::Change> StaleForm::changes(const Fields& loaded, const Fields& stored) {
  const auto valueIn = [](const Fields& fields, const QString& label) {
    const auto found = std::ranges::find(fields, label, &Fields::value_type::first);
    return found == fields.end() ? QString() : found->second;
  };
  std::vector<Change> changed;
  // A label that `loaded` lacks reads as empty, so a stored field that is new but empty is not
  // reported.
  for (const auto& [label, after] : stored) {
    const QString before = valueIn(loaded, label);
    if (before != after) changed.push_back({label, before, after});
  }
  // Fields gone from `stored` come after the others; one that was already empty is no change.
  for (const auto& [label, before] : loaded) {
    if (!before.isEmpty() && std::ranges::find(stored, label, &Fields::value_type::first) == stored.end()) {
      changed.push_back({label, before, QString()});
    }
  }
  return changed;
}

}  // namespace zivora
