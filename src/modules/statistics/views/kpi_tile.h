// One key figure of the statistics: the figure card, then its comparison with the previous period and a note.
#pragma once

#include <QColor>

#include "widgets/stat_card.h"

class QLabel;

namespace zivora::app {

class FigureChange;

class KpiTile : public StatCard {
  Q_OBJECT

 public:
  // `inverted`: less is better (expenses, discounts, refunds).
  KpiTile(const QString& label, const QString& iconName, const QColor& colour, bool inverted, QWidget* parent = nullptr);

  // An empty note hides the note line.
  void setFigures(const QString& value, const FigureChange& change, const QString& note);

 private:
  bool inverted_;
  QLabel* delta_;
  QLabel* note_;
};

}  // namespace zivora::app
