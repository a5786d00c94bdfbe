#include "widgets/page_heading.h"

#include <QHBoxLayout>
#include <QLabel>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

PageHeading::PageHeading(const QString& iconName, const QString& title, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::icon(iconName, AppColors::primary).pixmap(28, 28));
  auto* text = new QLabel(title, this);
  QFont font = text->font();
  font.setPointSizeF(font.pointSizeF() * 1.4);
  font.setBold(true);
  text->setFont(font);
  layout->addWidget(icon);
  layout->addWidget(text);
  // No wider than the icon and the title, so that they stand together on the side the page reads from.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

}  // namespace zivora
