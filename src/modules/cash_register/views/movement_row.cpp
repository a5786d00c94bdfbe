/*
 * Lays out one movement in a line and turns a click on its button into deleteRequested() with the
 * movement's id; the row neither deletes the movement nor removes itself.
 */
#include "modules/cash_register/views/movement_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "widgets/app_icon.h"
#include "widgets/named_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

MovementRow::MovementRow(const CashMovement& movement, QWidget* parent) : QWidget(parent) {
  // The direction decides the arrow, the colour and the sign together; a type other than "in" is
  // shown as a withdrawal.
  const bool in = movement.type == QLatin1String("in");
  const QColor color = in ? AppColors::success : AppColors::error;
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(12);
  auto* arrow = new QLabel(this);
  arrow->setPixmap(AppIcon::pixmap(in ? QStringLiteral("south_west") : QStringLiteral("north_east"), color, 20,
                                   devicePixelRatioF()));
  layout->addWidget(arrow);
  QString when = movement.createdAt.toString(QStringLiteral("HH:mm"));
  // The author is optional: with one the line reads "14:05 · caissier", without one just "14:05".
  if (movement.createdBy) when += QStringLiteral(" \u00B7 ") + *movement.createdBy;
  layout->addWidget(rowText(movement.reason, when, this), 1);
  // The sign comes from the type, not from the amount.
  auto* amount = new QLabel((in ? QStringLiteral("+ ") : QStringLiteral("\u2212 ")) + formatDinars(movement.amount), this);
  amount->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(color.name()));
  layout->addWidget(amount);
  auto* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), this);
  layout->addWidget(remove);
  // The id is copied into the lambda because `movement` is a reference that may not outlive the
  // constructor.
  connect(remove, &QToolButton::clicked, this, [this, id = movement.id] { emit deleteRequested(id); });
}

}  // namespace zivora::app
