/*
 * Makes the placeholder label for a chart without data.
 */
#include "modules/statistics/views/empty_chart.h"

#include <QLabel>

#include "config/app_colors.h"
#include "widgets/translated.h"

namespace zivora::app {

// `parent` owns the label, but the caller still has to add it to a layout.
QWidget* emptyChart(QWidget* parent) {
  auto* empty = new QLabel(translated(QStringLiteral("Pas encore de données sur cette période.")), parent);
  empty->setAlignment(Qt::AlignCenter);
  empty->setMinimumHeight(160);
  empty->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(AppColors::secondaryText.name()));
  return empty;
}

}  // namespace zivora::app
