// The closing dialog's count of the drawer: by banknote and coin or as one total, its gap with the expected cash and the amount kept.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/utils/cash_gap.h"

namespace zivora::app {

// Plain state: the texts as typed, each kept while the mode changes; only the current mode counts.
class CloseCount {
 public:
  enum class Mode { ByDenomination, Total };

  // Algerian dinars, largest first.
  static constexpr std::array<int, 9> kDenominations{2000, 1000, 500, 200, 100, 50, 20, 10, 5};

  explicit CloseCount(double expected) : expected_(expected) {}

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  const QString& denominationText(int index) const { return pieces_.at(size_t(index)); }
  void setDenominationText(int index, const QString& text) { pieces_.at(size_t(index)) = text; }
  const QString& totalText() const { return total_; }
  void setTotalText(const QString& text) { total_ = text; }
  void setKeptText(const QString& text) { kept_ = text; }
  void setRemark(const QString& text) { remark_ = text; }

  double expected() const { return expected_; }
  // By denomination: each denomination times the whole number typed for it (an empty field is
  // 0); by total: the amount typed, 0 when it reads as none.
  double counted() const;
  // Counted − expected, to the centime.
  double gap() const;
  CashGap gapKind() const { return cashGapOf(gap()); }
  // "Caisse juste", or "+ " / "− " (U+2212) and the absolute gap in dinars.
  QString gapText() const;
  // The amount typed to stay in the drawer, 0 when none, within 0 and the counted cash.
  double kept() const;
  // The remark without blanks at both ends; none when that is empty.
  std::optional<QString> notes() const;

 private:
  double expected_;
  Mode mode_ = Mode::ByDenomination;
  std::array<QString, kDenominations.size()> pieces_;
  QString total_;
  QString kept_;
  QString remark_;
};

}  // namespace zivora::app
