#include "widgets/brand_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "config/app_colors.h"
#include "widgets/copyright_line.h"

namespace zivora {

BrandBar::BrandBar(bool transparent, QWidget* parent) : QWidget(parent), transparent_(transparent) {
  setFixedHeight(34);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  row->addWidget(new CopyrightLine(this));
  row->addStretch();
}

void BrandBar::paintEvent(QPaintEvent*) {
  if (transparent_) return;
  QPainter painter(this);
  painter.fillRect(rect(), AppColors::surface);
  // Drawn after the fill, which would otherwise cover it.
  painter.fillRect(QRect(0, 0, width(), 1), AppColors::border);
}

}  // namespace zivora
