/*
 * Builds the widgets and layouts the pager cards share. Each widget is made as a child of the
 * parent passed in, which then owns it, while the caller still has to place a heading or a line in
 * a layout.
 */
#include "modules/bippers/views/bipper_tags.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "platform_client/models/bipper.h"
#include "widgets/marked_row.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

// The owner must have no layout or a vertical one, since a widget cannot take a second layout.
// Further calls find the column made by the first and stack their cards in it; the caller reaches
// the card itself through the returned layout's parentWidget().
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
  // Relative to the label's own font: 10 pt becomes 12 pt.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  label->setFont(bold);
  return label;
}

void setServiceTag(TintedChip* tag, const Bipper& bipper) {
  if (bipper.isTakeaway()) {
    tag->setContent(QStringLiteral("shopping_bag"), QStringLiteral("À emporter"), AppColors::warning);
  } else {
    tag->setContent(QStringLiteral("restaurant"), QStringLiteral("Sur place"), AppColors::primary);
  }
}

QHBoxLayout* markedLine(const QString& icon, const QString& text, const QColor& colour, QWidget* parent) {
  auto* words = new QLabel(text, parent);
  words->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  return markedRow(icon, colour, words, 16);
}

}  // namespace zivora::app
