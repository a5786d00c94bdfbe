/*
 * Sets its text and colours once, at construction, from the case that cashGapOf finds for the
 * difference.
 */
#include "widgets/gap_chip.h"

#include <cmath>

#include "config/app_colors.h"
#include "core/utils/cash_gap.h"
#include "core/utils/french_formats.h"

namespace zivora {

GapChip::GapChip(double difference, QWidget* parent) : QLabel(parent) {
  QColor color = AppColors::success;
  switch (cashGapOf(difference)) {
    case CashGap::Exact:
      setText(QStringLiteral("Juste"));
      break;
    case CashGap::Excess:
      setText(QStringLiteral("Excédent ") + formatDinars(difference));
      color = AppColors::warning;
      break;
    case CashGap::Shortage:
      // The word already tells the direction, so the sign is dropped: a difference of -250 shows
      // as a shortage of 250.
      setText(QStringLiteral("Manque ") + formatDinars(std::fabs(difference)));
      color = AppColors::error;
      break;
  }
  QColor background = color;
  background.setAlpha(30);
  // The background needs HexArgb to keep its alpha of 30 out of 255; the plain name() gives an
  // opaque colour.
  setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 4px 10px; font-size: 12px; "
                               "font-weight: 600;")
                    .arg(background.name(QColor::HexArgb), color.name()));
}

}  // namespace zivora
