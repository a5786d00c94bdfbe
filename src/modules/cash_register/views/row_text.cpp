/*
 * Stacks a title over a subtitle in one widget, so that a row can place both as a single item
 * beside its icons and buttons.
 */
#include "modules/cash_register/views/row_text.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"

namespace zivora::app {

// Both labels are children of the returned block, itself a child of `parent`; the caller still has
// to add it to a layout. Long texts wrap.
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

}  // namespace zivora::app
