/*
 * Stacks an icon, a large heading, a wrapped message and an optional button in a block of limited
 * width, which equal stretches above and below keep in the middle. The constructor builds it all,
 * and the texts are not kept for later changes.
 */
#include "modules/platform/views/platform_locked.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "config/app_colors.h"
#include "widgets/text_labels.h"

namespace zivora::app {

PlatformLocked::PlatformLocked(const QString& icon, const QString& title, const QString& message,
                               std::function<void()> refresh, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* block = new QWidget(this);
  block->setMaximumWidth(520);
  auto* blockLayout = new QVBoxLayout(block);
  blockLayout->setSpacing(12);
  blockLayout->addWidget(iconLabel(icon, AppColors::primary, 56, block), 0, Qt::AlignCenter);
  auto* heading = new QLabel(title, block);
  QFont large = heading->font();
  // Scales the inherited size, which must be in points: a font sized in pixels reports -1 here.
  large.setPointSizeF(large.pointSizeF() * 1.6);
  large.setWeight(QFont::ExtraBold);
  heading->setFont(large);
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  blockLayout->addWidget(heading);
  auto* text = new QLabel(message, block);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  blockLayout->addWidget(text);
  // An empty function tests false, which is how the default argument leaves the button out.
  if (refresh) {
    auto* again = new QPushButton(QStringLiteral("Actualiser"), block);
    again->setProperty("variant", QStringLiteral("outlined"));
    again->setAccessibleName(again->text());
    connect(again, &QPushButton::clicked, this, std::move(refresh));
    blockLayout->addWidget(again, 0, Qt::AlignCenter);
  }
  layout->addStretch(1);
  layout->addWidget(block, 0, Qt::AlignCenter);
  layout->addStretch(1);
}

}  // namespace zivora::app
