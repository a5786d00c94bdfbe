/*
 * Stacks an icon over a wrapped, centred text, both in the muted colour, with 40 pixels of margin
 * above and below.
 */
#include "modules/platform/views/platform_notice.h"

#include <QBoxLayout>
#include <QLabel>

#include "config/app_colors.h"
#include "widgets/text_labels.h"

namespace zivora::app {

PlatformNotice::PlatformNotice(const QString& icon, const QString& text, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 40, 0, 40);
  layout->addWidget(iconLabel(icon, AppColors::mutedText, 48, this), 0, Qt::AlignCenter);
  auto* label = new QLabel(text, this);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  // The palette is a copy, so it must be set back on the label to take effect.
  QPalette muted = label->palette();
  muted.setColor(QPalette::WindowText, AppColors::mutedText);
  label->setPalette(muted);
  layout->addWidget(label);
}

}  // namespace zivora::app
