// What a statistics chart shows instead of itself when the period gave it nothing to draw.
#pragma once

class QWidget;

namespace zivora::app {

// "Pas encore de données sur cette période." in grey, centred in an area 160 px high.
QWidget* emptyChart(QWidget* parent);

}  // namespace zivora::app
