/*
 * Extends the figure card with two labels below it, which `setFigures` refills together with the
 * value.
 */
#include "modules/statistics/views/kpi_tile.h"

#include <QLabel>
#include <QLayout>

#include "config/app_colors.h"
#include "modules/statistics/controllers/figure_change.h"
#include "modules/statistics/views/delta_line.h"

namespace zivora::app {

KpiTile::KpiTile(const QString& label, const QString& iconName, const QColor& colour, bool inverted, QWidget* parent)
    : StatCard(label, iconName, colour, parent), inverted_(inverted), delta_(new QLabel(this)), note_(new QLabel(this)) {
  delta_->setTextFormat(Qt::RichText);
  delta_->setStyleSheet(QStringLiteral("border: none;"));
  note_->setWordWrap(true);
  note_->setStyleSheet(
      QStringLiteral("color: %1; font-size: 11px; border: none;").arg(AppColors::secondaryText.name()));
  // The base constructor has already run, so these lines append to the layout it made and their
  // order is the order on screen.
  layout()->addWidget(delta_);
  layout()->addWidget(note_);
}

void KpiTile::setFigures(const QString& value, const FigureChange& change, const QString& note) {
  setValue(value);
  // The tile is not on a dark ground, so the colour follows `inverted_`.
  delta_->setText(deltaLine(change, inverted_, false));
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
}

}  // namespace zivora::app
