/*
 * Works out the closing figures from the typed texts at each call and stores none of them. The
 * gap, its wording and the limit on the kept amount all start from counted(), so they follow the
 * current mode and its fields.
 */
#include "modules/cash_register/controllers/close_count.h"

#include <algorithm>
#include <cmath>

#include "core/database/centimes.h"
#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"

namespace zivora::app {

double CloseCount::counted() const {
  if (mode_ == Mode::Total) return parseAmount(total_).value_or(0);
  double total = 0;
  for (size_t i = 0; i < kDenominations.size(); ++i) {
    // Digits only reach these fields; a count too long for a number counts nothing.
    total += double(parseWholeNumber(pieces_[i]).value_or(0)) * kDenominations[i];
  }
  return total;
}

// Subtracted in centimes so that binary fractions leave no false gap: 100.30 counted against
// 100.10 expected is 10030 − 10010 = 20, or 0.20.
double CloseCount::gap() const { return dinars(centimes(counted()) - centimes(expected_)); }

QString CloseCount::gapText() const {
  const double difference = gap();
  switch (cashGapOf(difference)) {
    case CashGap::Exact:
      return QStringLiteral("Caisse juste");
    case CashGap::Excess:
      return QStringLiteral("+ ") + formatDinars(difference);
    case CashGap::Shortage:
      return QStringLiteral("\u2212 ") + formatDinars(-difference);
  }
  return {};
}

double CloseCount::kept() const {
  const double counted = this->counted();
  // With 3000 counted, 5000 typed gives 3000. The inner max keeps the upper bound from falling
  // below 0, which std::clamp does not allow.
  return std::clamp(parseAmount(kept_).value_or(0), 0.0, std::max(counted, 0.0));
}

std::optional<QString> CloseCount::notes() const {
  const QString trimmed = remark_.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace zivora::app
