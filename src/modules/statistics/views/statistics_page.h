// The statistics of a chosen period: the net result, thirteen key figures against the previous period, the charts.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/utils/period.h"
#include "modules/statistics/controllers/statistics_service.h"

class QGridLayout;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QBoxLayout;
class QToolButton;

namespace zivora {

class PeriodBar;

namespace app {

class KpiTile;
class NetHero;

class StatisticsPage : public QWidget {
  Q_OBJECT

 public:
  // Starts loading `period` at once.
  StatisticsPage(DatabaseService& database, ApiService& api, const Period& period, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sets every looked-up text again, in the language in use: the figures shown are drawn anew.
  void retranslate();
  // Shows the progress until the figures of the chosen period arrive; an answer to an older
  // choice is dropped. A local failure leaves the progress shown until the next choice.
  void load();
  void showFigures(const PeriodFigures& current, const PeriodFigures& previous);
  void placeTiles();

  StatisticsService service_;
  Period period_;
  quint64 newestLoad_ = 0;
  // The figures shown, the current period's and the previous one's.
  std::optional<FiguresPair> shown_;
  QToolButton* refresh_;
  PeriodBar* bar_;
  QStackedLayout* stack_;
  QScrollArea* scroll_;
  NetHero* hero_;
  QGridLayout* grid_;
  QVBoxLayout* charts_;
  // The pairs of chart cards: side by side on a wide list, else one above the other.
  std::vector<QBoxLayout*> pairs_;
  std::vector<KpiTile*> tiles_;
  int columns_ = 0;
};

}  // namespace app
}  // namespace zivora
