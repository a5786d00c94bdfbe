/*
 * Makes buttons whose one `label` serves as accessible name and, on the two icon-only kinds, as
 * tooltip too, since those show no text.
 */
#include "widgets/named_buttons.h"

#include <QPushButton>
#include <QToolButton>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

QPushButton* namedButton(const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setAccessibleName(label);
  return button;
}

QToolButton* iconButton(const QString& icon, const QString& label, QWidget* parent, const QColor& colour) {
  auto* button = new QToolButton(parent);
  // A dynamic property, which a style sheet can match with an attribute selector.
  button->setProperty("variant", QStringLiteral("icon"));
  // A default-constructed QColor is invalid, so leaving `colour` out selects the secondary text
  // colour.
  button->setIcon(AppIcon::icon(icon, colour.isValid() ? colour : AppColors::secondaryText, 20));
  button->setToolTip(label);
  button->setAccessibleName(label);
  return button;
}

QToolButton* removeButton(const QString& icon, const QString& label, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(AppIcon::icon(icon, AppColors::error, 20));
  button->setToolTip(label);
  button->setAccessibleName(label);
  button->setAutoRaise(true);
  return button;
}

}  // namespace zivora
