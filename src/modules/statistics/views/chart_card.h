// A white section card of the statistics: the title in bold, an optional subtitle in small grey type, the content.
#pragma once

#include <QFrame>

namespace zivora::app {

class ChartCard : public QFrame {
  Q_OBJECT

 public:
  ChartCard(const QString& title, const QString& subtitle, QWidget* content, QWidget* parent = nullptr);
};

}  // namespace zivora::app
