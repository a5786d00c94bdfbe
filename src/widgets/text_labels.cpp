/*
 * Builds small labels with their style set in code, each handed to the given parent, which owns
 * it. Texts wrap, so a long title or translation grows downwards instead of widening its dialog.
 * The tinted icon is made by iconLabel() and then given a fixed box and a background.
 */
#include "widgets/text_labels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

QWidget* rowText(const QString& title, const QString& subtitle, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* heading = new QLabel(title, block);
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(AppColors::text.name()));
  auto* line = new QLabel(subtitle, block);
  line->setWordWrap(true);
  line->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  layout->addWidget(heading);
  layout->addWidget(line);
  return block;
}

QLabel* dialogTitle(const QString& title, QWidget* parent) {
  auto* label = new QLabel(title, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(AppColors::text.name()));
  return label;
}

QLabel* styledText(const QString& value, const QString& style, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setStyleSheet(style);
  label->setWordWrap(true);
  return label;
}

QLabel* iconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  // The pixmap is drawn for the parent's pixel ratio, so the parent must not be null here.
  label->setPixmap(AppIcon::pixmap(icon, colour, size, parent->devicePixelRatioF()));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QLabel* tintedIconLabel(const QString& icon, const QColor& colour, int size, int box, int radius, QWidget* parent) {
  QLabel* label = iconLabel(icon, colour, size, parent);
  QColor tint = colour;
  // An alpha of 0.12 leaves the background faint while the icon keeps the full colour; HexArgb
  // below carries that alpha into the style sheet.
  tint.setAlphaF(0.12);
  label->setFixedSize(box, box);
  label->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(tint.name(QColor::HexArgb)).arg(radius));
  return label;
}

}  // namespace zivora
