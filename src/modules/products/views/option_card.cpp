/*
 * Draws a rounded frame with a padded vertical layout that callers fill through body, and makes
 * the small notes used beside it.
 */
#include "modules/products/views/option_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"

namespace zivora::app {

OptionCard::OptionCard(const QColor& background, const QColor& border, QWidget* parent)
    : QFrame(parent), body_(new QVBoxLayout(this)) {
  // The style rule selects this name, so the border and background do not spread to the widgets
  // inside the card.
  setObjectName(QStringLiteral("optionCard"));
  setStyleSheet(QStringLiteral("#optionCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  body_->setContentsMargins(12, 12, 12, 12);
}

QLabel* OptionCard::note(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  return label;
}

}  // namespace zivora::app
