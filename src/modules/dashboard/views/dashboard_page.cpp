/*
 * Lays out the dashboard page and copies the controller's figures into it. A chosen chip or
 * employee goes to the controller, and what it then reads comes back through changed(), which runs
 * render(). The constructor builds the widgets without their looked-up texts and ends in
 * retranslate(), which fills those in and calls render() itself, so figures the controller already
 * holds show at once. The period, employee and figures stay in the controller; the page keeps its
 * widgets and the current number of cards per row.
 */
#include "modules/dashboard/views/dashboard_page.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/dashboard/controllers/dashboard_controller.h"
#include "widgets/page_failures.h"
#include "widgets/stat_card.h"
#include "widgets/app_icon.h"
#include "widgets/period_chip.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// The border rule is appended after the caller's text, so `style` has to end with a semicolon or
// the two declarations run together. It is there because a QLabel is itself a QFrame, and a border
// set for frames in a style sheet further up would otherwise outline the text as well.
QLabel* styled(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style + QStringLiteral(" border: none;"));
  return label;
}

// The period chips: the controller's period and the key of the chip's label.
constexpr std::pair<const char*, const char*> kPeriods[] = {
    {"today", "today"}, {"week", "this_week"}, {"month", "this_month"}};

// The order is a contract: render() writes the takings, the sale count, the product count and the
// low stock into cards 0 to 3 by position, and retranslate() pairs cards and keys by the same
// index. Moving an entry here means moving its setValue() there.
const struct {
  const char* key;
  const char* icon;
  QColor colour;
} kCards[] = {{"sales", "point_of_sale", AppColors::success},
              {"transactions", "receipt_long", AppColors::info},
              {"total_products", "inventory_2", AppColors::primary},
              {"low_stock", "warehouse", AppColors::warning}};

// Empties a layout, nested ones included. takeAt() hands the item over to the caller, hence the
// delete, but a widget belongs to its parent and has to be removed separately. It is hidden at
// once because deleteLater() waits for the event loop, and the old rows would show under the new
// ones until then. The inner layout is emptied before its item is deleted; otherwise its labels
// would stay behind on the card.
void clear(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    if (QLayout* inner = item->layout()) clear(inner);
    delete item;
  }
}

}  // namespace

// The combo box and the two layouts are created without a parent and get one further down, when
// they are placed.
DashboardPage::DashboardPage(DashboardController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), employee_(new QComboBox), cardGrid_(new QGridLayout),
      recent_(new QVBoxLayout) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(16);

  auto* filters = new QHBoxLayout;
  filters->setSpacing(6);
  for (const auto& [value, key] : kPeriods) {
    auto* chip = new PeriodChip({}, {}, content);
    // Tapping the chosen chip loads again.
    connect(chip, &QAbstractButton::clicked, this, [this, period = QString::fromLatin1(value)] {
      controller_.setPeriod(period);
    });
    // Filled in the order of kPeriods, which retranslate() relies on to find a chip's label by
    // index.
    chips_.emplace_back(QString::fromLatin1(value), chip);
    filters->addWidget(chip);
  }
  filters->addStretch();
  employee_->setParent(content);
  employee_->setMinimumWidth(200);
  // activated() reports a choice made by the user and not one made by code, so refilling the list
  // in render() does not start another load.
  connect(employee_, &QComboBox::activated, this,
          [this](int index) { controller_.setEmployee(employee_->itemData(index).toString()); });
  filters->addWidget(employee_);
  layout->addLayout(filters);

  for (const auto& card : kCards) cards_.push_back(new StatCard({}, QLatin1String(card.icon), card.colour, content));
  cardGrid_->setSpacing(12);
  layout->addLayout(cardGrid_);

  overview_ = styled({}, QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(AppColors::text.name()),
                    content);
  layout->addWidget(overview_);
  auto* recentCard = new QFrame(content);
  recentCard->setProperty("card", true);
  // This makes the frame the layout's parent widget, which renderRecentSales() asks for when it
  // creates its labels.
  recentCard->setLayout(recent_);
  recent_->setContentsMargins(20, 16, 20, 16);
  recent_->setSpacing(8);
  layout->addWidget(recentCard);
  layout->addStretch();

  connect(&controller_, &DashboardController::changed, this, &DashboardPage::render);
  sayFailuresOf(controller_, this);
  // The cards enter the grid here for the first time; later calls come from resizeEvent().
  placeCards();
  retranslate();
}

void DashboardPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Ends with render() because the first employee entry and the texts of the sales list are looked
// up there, and would otherwise keep the previous language.
void DashboardPage::retranslate() {
  for (size_t i = 0; i < chips_.size(); ++i) chips_[i].second->setLabel(translated(QLatin1String(kPeriods[i].second)));
  employee_->setAccessibleName(translated(QStringLiteral("all_employees")));
  for (size_t i = 0; i < cards_.size(); ++i) cards_[i]->setLabel(translated(QLatin1String(kCards[i].key)));
  overview_->setText(translated(QStringLiteral("quick_overview")));
  render();
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCards();
}

// At 599 pixels the cards take cells (0,0), (0,1), (1,0) and (1,1); at 600 they take columns 0 to
// 3 of row 0. cardsPerRow_ starts at 0, which matches neither case, so the first call places them,
// and a resize that stays on one side of the limit returns early.
void DashboardPage::placeCards() {
  const int perRow = width() < 600 ? 2 : 4;
  if (perRow == cardsPerRow_) return;
  cardsPerRow_ = perRow;
  for (StatCard* card : cards_) cardGrid_->removeWidget(card);
  for (int i = 0; i < int(cards_.size()); ++i) cardGrid_->addWidget(cards_[i], i / perRow, i % perRow);
  // Columns 2 and 3 go back to stretch 0 in the narrow layout; left at 1, they would keep half of
  // the width while empty.
  for (int column = 0; column < 4; ++column) cardGrid_->setColumnStretch(column, column < perRow ? 1 : 0);
}

void DashboardPage::render() {
  for (const auto& [value, chip] : chips_) chip->setSelected(value == controller_.selectedPeriod());

  // Clearing and refilling moves the current index several times; the blocker keeps those passing
  // states from being signalled.
  const QSignalBlocker quiet(employee_);
  employee_->clear();
  employee_->addItem(translated(QStringLiteral("all_employees")), DashboardController::kAll);
  // The controller's list holds kAll too. It is skipped here because the entry above already
  // stands for it under a translated label.
  for (const QString& name : controller_.employeeNames()) {
    if (name != DashboardController::kAll) employee_->addItem(name, name);
  }
  // findData() gives -1 for an employee who is not in the list, which would leave the box blank;
  // qMax turns that into entry 0, all employees.
  employee_->setCurrentIndex(qMax(0, employee_->findData(controller_.selectedEmployee())));

  cards_[0]->setValue(formatPlainDinars(controller_.totalRevenue()));
  cards_[1]->setValue(QString::number(controller_.transactionCount()));
  cards_[2]->setValue(QString::number(controller_.productCount()));
  cards_[3]->setValue(QString::number(controller_.lowStockCount()));
  renderRecentSales();
}

// Rebuilds the list from nothing on each render, so no row has to be matched with an earlier sale.
void DashboardPage::renderRecentSales() {
  clear(recent_);
  QWidget* card = recent_->parentWidget();
  const std::vector<Sale>& sales = controller_.recentSales();
  const QString secondary = QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name());
  if (sales.empty()) {
    auto* icon = new QLabel(card);
    icon->setPixmap(AppIcon::pixmap(QStringLiteral("receipt"), AppColors::mutedText, 40, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("border: none;"));
    recent_->addWidget(icon);
    auto* none = styled(translated(QStringLiteral("no_sales")),
                        QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), card);
    none->setAlignment(Qt::AlignCenter);
    recent_->addWidget(none);
    return;
  }
  auto* header = new QHBoxLayout;
  header->addWidget(styled(translated(QStringLiteral("latest_sales")),
                           QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::text.name()), card));
  header->addStretch();
  // The number is that of the rows listed below, not the period's transaction count, which has its
  // own card.
  header->addWidget(styled(QStringLiteral("%1 %2").arg(sales.size()).arg(translated(QStringLiteral("sale_count"))),
                           secondary, card));
  recent_->addLayout(header);
  for (const Sale& sale : sales) {
    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::divider.name()));
    recent_->addWidget(line);
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The ticket code is formatted with the shop's time zone, while the time under it is in this
    // computer's, so the two can show different days around midnight.
    texts->addWidget(styled(QStringLiteral("%1 %2").arg(translated(QStringLiteral("ticket_no")),
                                                         leftToRight(DatabaseService::formatTicketDisplay(
                                                             sale.ticketNumber, sale.soldAt,
                                                             controller_.shopTimeZone()))),
                            QStringLiteral("color: %1; font-weight: 600;").arg(AppColors::text.name()), card));
    QString when = leftToRight(sale.soldAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The seller's name is optional and its part is left out when there is none. It is isolated so
    // that its writing direction does not reorder the text around it.
    if (sale.processedByName) {
      when += QStringLiteral(" %1 %2").arg(translated(QStringLiteral("by")), isolated(*sale.processedByName));
    }
    texts->addWidget(styled(when, secondary, card));
    row->addLayout(texts, 1);
    row->addWidget(styled(formatPlainDinars(sale.total),
                          QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::primary.name()), card));
    recent_->addLayout(row);
  }
}

}  // namespace zivora::app
