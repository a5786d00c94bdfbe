#include "modules/expenses/views/category_chip.h"

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

CategoryChip::CategoryChip(const QString& text, const QString& iconName, const QColor& colour, QWidget* parent)
    : QPushButton(text, parent), iconName_(iconName), colour_(colour) {
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  // A fixed height, so that its rounded ends are whole whatever the face's line height: the same pill in both
  // reading directions.
  setFixedHeight(32);
  setSelected(false);
}

void CategoryChip::setSelected(bool selected) {
  selected_ = selected;
  QColor tint = colour_;
  tint.setAlpha(30);
  const QColor fill = selected ? colour_ : tint;
  setIcon(AppIcon::icon(iconName_, selected ? QColor(Qt::white) : colour_, 18));
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 16px;"
                               " padding: 0 12px; font-weight: 600; }")
                    .arg(fill.name(QColor::HexArgb), selected ? QStringLiteral("white") : AppColors::text.name(),
                         colour_.name()));
}

}  // namespace zivora::app
