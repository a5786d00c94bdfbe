/*
 * Shows a period's figures in a cycle: a new period or a press on refresh calls load, whose
 * asynchronous answer goes to showFigures, which fills the hero and the tiles and rebuilds the
 * chart cards. A stack holds the progress at index 0 and the figures at index 1, and load and
 * showFigures switch between them. newestLoad_ numbers the requests so that a late answer is
 * dropped. The tiles are created once and refilled, while the cards are deleted and made again.
 * shown_ keeps the last figures so that a language change can draw them anew without loading.
 */
#include "modules/statistics/views/statistics_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/background_failure.h"
#include "core/utils/french_formats.h"
#include "modules/statistics/controllers/figure_change.h"
#include "modules/statistics/views/chart_card.h"
#include "modules/statistics/views/kpi_tile.h"
#include "modules/statistics/views/net_hero.h"
#include "modules/statistics/views/statistics_charts.h"
#include "platform_client/when_finished.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/page_failures.h"
#include "widgets/period_bar.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

enum class Unit { Dinars, Percent, Count };

// `label` is the French source text, looked up again at each language change, so it is stored
// untranslated.
struct KpiSpec {
  const char* label;
  const char* icon;
  QColor colour;
  bool inverted;
  Unit unit;
};

// In the order of the grid.
const KpiSpec kKpis[] = {
    {"Chiffre d’affaires", "insights", AppColors::primary, false, Unit::Dinars},
    {"Ventes comptoir", "point_of_sale", AppColors::info, false, Unit::Dinars},
    {"Commandes en ligne encaissées", "storefront", AppColors::accent, false, Unit::Dinars},
    {"Locations encaissées", "checkroom", AppColors::sky, false, Unit::Dinars},
    {"Charges diverses", "money_off", AppColors::error, true, Unit::Dinars},
    {"Salaires", "badge", AppColors::warning, true, Unit::Dinars},
    {"Acomptes salariés", "account_balance_wallet_outlined", AppColors::warning, true, Unit::Dinars},
    {"Panier moyen", "receipt_long", AppColors::success, false, Unit::Dinars},
    {"Moyenne par jour", "calendar", AppColors::info, false, Unit::Dinars},
    {"Ventes", "receipt", AppColors::primary, false, Unit::Count},
    {"Remises accordées", "toll", AppColors::slate, true, Unit::Dinars},
    {"Remboursements", "keyboard_return", AppColors::error, true, Unit::Dinars},
    {"Marge nette", "north_east", AppColors::success, false, Unit::Percent},
};
// Also the size of `values` and `notes` in showFigures, which follow the order of kKpis: a new
// entry needs its row at the same place there, or tiles show the wrong figures.
constexpr int kKpiCount = int(std::size(kKpis));

// A percentage is expected already multiplied by 100: 12.34 gives "12.3 %".
QString shown(double value, Unit unit) {
  switch (unit) {
    case Unit::Percent:
      return QString::number(value, 'f', 1) + QStringLiteral(" %");
    case Unit::Count:
      return formatWholeAmount(value);
    case Unit::Dinars:
      break;
  }
  return formatWholeDinars(value);
}

// A failure is told first, then a missing link; a linked account without orders still gets its
// count, 0.
QString onlineNote(const PeriodFigures& figures) {
  if (figures.onlineFailed) return translated(QStringLiteral("Zivora indisponible"));
  if (!figures.onlineOrders) return translated(QStringLiteral("Compte Zivora non relié"));
  return QString::number(figures.onlineOrders->size()) + translated(QStringLiteral(" commande(s) livrée(s)"));
}

}  // namespace

// The order matters: the tiles have to exist before placeTiles and retranslate, which walk them,
// and load comes last, once the stack has both its pages.
StatisticsPage::StatisticsPage(DatabaseService& database, ApiService& api, const Period& period, QWidget* parent)
    : QWidget(parent), service_(database, api), period_(period), refresh_(new QToolButton(this)),
      stack_(new QStackedLayout), scroll_(new QScrollArea(this)), hero_(new NetHero), grid_(new QGridLayout),
      charts_(new QVBoxLayout) {
  refresh_->setIcon(AppIcon::icon(QStringLiteral("refresh"), AppColors::primary));
  refresh_->setAutoRaise(true);
  refresh_->setIconSize(QSize(22, 22));
  connect(refresh_, &QToolButton::clicked, this, &StatisticsPage::load);
  bar_ = new PeriodBar(period_, refresh_, this);
  connect(bar_, &PeriodBar::changed, this, [this](const Period& period) {
    // load reads period_, so the new period is stored first.
    period_ = period;
    bar_->setPeriod(period);
    load();
  });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 16, 20, 0);
  outer->setSpacing(12);
  outer->addWidget(bar_);
  outer->addLayout(stack_, 1);

  auto* progress = new QWidget(this);
  auto* progressLayout = new QVBoxLayout(progress);
  progressLayout->addWidget(new BusySpinner(36, 3, AppColors::primary, progress), 0, Qt::AlignCenter);
  stack_->addWidget(progress);

  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(0, 0, 0, 20);
  list->setSpacing(16);
  hero_->setParent(content);
  list->addWidget(hero_);
  grid_->setSpacing(12);
  list->addLayout(grid_);
  charts_->setSpacing(16);
  list->addLayout(charts_);
  list->addStretch();
  scroll_->setWidget(content);
  stack_->addWidget(scroll_);

  // Created without a label; retranslate below sets it.
  for (const KpiSpec& kpi : kKpis) {
    tiles_.push_back(new KpiTile({}, QLatin1String(kpi.icon), kpi.colour, kpi.inverted, content));
  }
  placeTiles();
  retranslate();
  load();
}

void StatisticsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void StatisticsPage::retranslate() {
  refresh_->setToolTip(translated(QStringLiteral("Actualiser")));
  refresh_->setAccessibleName(refresh_->toolTip());
  for (int i = 0; i < kKpiCount; ++i) tiles_[i]->setLabel(translated(QString::fromUtf8(kKpis[i].label)));
  // While a period loads, its figures will come in the language then in use.
  if (shown_ && stack_->currentWidget() == scroll_) {
    // Copied because showFigures assigns shown_ while its arguments are still in use; references
    // into shown_ would point at the value being replaced.
    const FiguresPair figures = *shown_;
    showFigures(figures.first, figures.second);
  }
}

void StatisticsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeTiles();
}

void StatisticsPage::placeTiles() {
  const int available = scroll_->viewport()->width();
  // Done before the early return: showFigures makes new pairs, which need their direction even
  // when the number of columns is unchanged.
  for (QBoxLayout* pair : pairs_) pair->setDirection(available > 1100 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  const int columns = available > 1300 ? 4 : available > 800 ? 3 : 2;
  // columns_ starts at 0, so the first call always lays out the tiles.
  if (columns == columns_) return;
  columns_ = columns;
  for (KpiTile* tile : tiles_) grid_->removeWidget(tile);
  // With 3 columns, the tile at index 7 goes to row 2, column 1.
  for (int i = 0; i < kKpiCount; ++i) grid_->addWidget(tiles_[i], i / columns, i % columns);
  // All four columns are set, so those left over from a wider layout give up their stretch.
  for (int column = 0; column < 4; ++column) grid_->setColumnStretch(column, column < columns ? 1 : 0);
}

void StatisticsPage::load() {
  const quint64 request = ++newestLoad_;
  // shown_ keeps the older figures meanwhile, so retranslate checks which page is in view before
  // drawing them.
  stack_->setCurrentIndex(0);
  whenFinished(this, service_.load(period_), [this, request](const QFuture<FiguresPair>& future) {
    // Checked before result(), so an outdated request shows neither its figures nor its error.
    if (request != newestLoad_) return;
    try {
      // result() throws again what failed in the background, which is why it stands inside the
      // try.
      const FiguresPair& figures = future.result();
      showFigures(figures.first, figures.second);
    } catch (...) {
      // The progress stays until the user asks again (the refresh button or a period retries): the
      // figures of another period would read as these.
      const QString shown = BackgroundFailure(std::current_exception())
                                .screenText(QStringLiteral("[STATISTICS] Loading the figures failed"));
      showPageFailure(QStringLiteral("Erreur"), shown, false);
    }
  });
}

void StatisticsPage::showFigures(const PeriodFigures& current, const PeriodFigures& previous) {
  shown_ = FiguresPair(current, previous);
  hero_->setFigures(current, previous);
  // One row per tile, current then previous, in the order of kKpis.
  const double values[kKpiCount][2] = {
      {current.revenue(), previous.revenue()},
      {current.counterRevenue(), previous.counterRevenue()},
      {current.onlineRevenue(), previous.onlineRevenue()},
      {current.rentalRevenue(), previous.rentalRevenue()},
      {current.otherExpenses, previous.otherExpenses},
      {current.salaries, previous.salaries},
      {current.advances, previous.advances},
      {current.averageBasket(), previous.averageBasket()},
      {current.dailyAverage(), previous.dailyAverage()},
      {double(current.salesCount), double(previous.salesCount)},
      {current.discounts, previous.discounts},
      {current.refundsTotal, previous.refundsTotal},
      {current.margin(), previous.margin()},
  };
  // Notes go by the same index: 1 counter sales, 2 online orders, 3 rentals; the other tiles get
  // an empty note.
  QString notes[kKpiCount];
  if (current.refundsTotal > 0) {
    notes[1] = translated(QStringLiteral("après ")) + formatWholeAmount(current.refundsTotal) +
               translated(QStringLiteral(" DA de remboursements"));
  }
  notes[2] = onlineNote(current);
  notes[3] = QString::number(current.rentalPaymentCount) + translated(QStringLiteral(" versement(s)")) +
             (current.keptDeposits > 0 ? translated(QStringLiteral(" + cautions retenues")) : QString());
  for (int i = 0; i < kKpiCount; ++i) {
    tiles_[i]->setFigures(shown(values[i][0], kKpis[i].unit), FigureChange(values[i][0], values[i][1]), notes[i]);
  }
  // Cleared before the rows are deleted, since these layouts belong to them and the pointers would
  // be left dangling.
  pairs_.clear();
  // takeAt hands the item over without deleting its widget, so both are deleted here.
  while (QLayoutItem* item = charts_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  QWidget* content = scroll_->widget();
  const auto card = [](const char* title, const char* subtitle, QWidget* chart) {
    return new ChartCard(translated(QString::fromUtf8(title)), subtitle ? translated(QString::fromUtf8(subtitle)) : QString(),
                         chart);
  };
  // Puts two cards in a row of their own and keeps its layout in pairs_, so that placeTiles can
  // turn it when the width changes.
  const auto pair = [&](ChartCard* first, ChartCard* second) {
    auto* row = new QWidget(content);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (ChartCard* one : {first, second}) {
      one->setParent(row);
      layout->addWidget(one, 1);
    }
    pairs_.push_back(layout);
    charts_->addWidget(row);
  };
  charts_->addWidget(card("Évolution du chiffre d’affaires", "Ventes comptoir, commandes en ligne et locations encaissées",
                          revenueChart(current)));
  pair(card("Où part l’argent", "Charges, salaires et acomptes", spendingPie(current)),
       card("Résultat de la période", nullptr, waterfall(current)));
  pair(card("Ventes par heure", "Comptoir · chiffre d’affaires par heure de la journée", hourChart(current)),
       card("Ventes par jour de la semaine", nullptr, weekdayChart(current)));
  pair(card("Meilleures ventes", "Comptoir et en ligne", topProducts(current)),
       card("Moyens de paiement", "Ventes comptoir", paymentPie(current)));
  stack_->setCurrentIndex(1);
  // Gives the new pairs their direction for the present width; they were made left to right.
  placeTiles();
}

}  // namespace zivora::app
