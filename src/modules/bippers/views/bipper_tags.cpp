#include "modules/bippers/views/bipper_tags.h"

#include <QLabel>

#include "config/app_colors.h"
#include "platform_client/models/bipper.h"

namespace zivora::app {

QLabel* bipperHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  label->setFont(bold);
  return label;
}

void setServiceTag(QLabel* tag, const Bipper& bipper) {
  const QColor colour = bipper.isTakeaway() ? AppColors::warning : AppColors::primary;
  QColor tint = colour;
  tint.setAlpha(35);
  tag->setText(bipper.isTakeaway() ? QStringLiteral("À emporter") : QStringLiteral("Sur place"));
  tag->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                         .arg(colour.name(), tint.name(QColor::HexArgb)));
}

}  // namespace zivora::app
