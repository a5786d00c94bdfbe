#include "modules/bippers/views/bipper_tags.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "platform_client/models/bipper.h"

namespace zivora::app {

QVBoxLayout* addCard(QWidget* owner) {
  auto* column = qobject_cast<QVBoxLayout*>(owner->layout());
  if (!column) {
    column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
  }
  auto* card = new QFrame(owner);
  card->setProperty("card", true);
  column->addWidget(card);
  return new QVBoxLayout(card);
}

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
