#include "widgets/page_heading.h"

#include <QHBoxLayout>
#include <QLabel>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

PageHeading::PageHeading(const QString& iconName, const QString& title, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::icon(iconName, AppColors::primary).pixmap(28, 28));
  QFont font = title_->font();
  font.setPointSizeF(font.pointSizeF() * 1.4);
  font.setBold(true);
  title_->setFont(font);
  layout->addWidget(icon);
  layout->addWidget(title_);
  // No wider than the icon and the title, so that they stand together on the side the page reads from.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

void PageHeading::setTitle(const QString& title) { title_->setText(title); }

}  // namespace zivora
