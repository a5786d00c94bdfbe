/*
 * Stacks a title, an optional subtitle and a given widget in a frame, with spare height left at
 * the bottom.
 */
#include "modules/statistics/views/chart_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"

namespace zivora::app {

ChartCard::ChartCard(const QString& title, const QString& subtitle, QWidget* content, QWidget* parent)
    : QFrame(parent) {
  setProperty("card", true);
  setAccessibleName(title);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(2);
  auto* heading = new QLabel(title, this);
  heading->setStyleSheet(
      QStringLiteral("color: %1; font-size: 15px; font-weight: 700; border: none;").arg(AppColors::text.name()));
  layout->addWidget(heading);
  // An empty subtitle creates no label, so it leaves no blank line.
  if (!subtitle.isEmpty()) {
    auto* under = new QLabel(subtitle, this);
    under->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; border: none;").arg(AppColors::secondaryText.name()));
    layout->addWidget(under);
  }
  layout->addSpacing(16);
  // The card becomes the parent of `content` and deletes it with itself; `content` must not be
  // null.
  content->setParent(this);
  layout->addWidget(content);
  // Beside a taller card, the content stays under its title.
  layout->addStretch();
}

}  // namespace zivora::app
