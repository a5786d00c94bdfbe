/*
 * Shows the state held by SalesController and turns the user's gestures into calls on it. The
 * constructor builds the widgets, connects them, and only then restores the search text,
 * re-applies the period and draws. From there control runs in a circle: a gesture calls the
 * controller, the controller or its model signals, and render rewrites the widgets from what the
 * controller now holds. Details take a longer way, since the page asks for them on opening a row
 * and shows the dialog when the controller signals that they are ready.
 */
#include "modules/sales_history/views/sales_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "modules/sales_history/controllers/sales_controller.h"
#include "modules/sales_history/views/sale_details_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/chip_delegate.h"
#include "widgets/day_picker.h"
#include "widgets/list_body.h"
#include "widgets/list_table.h"
#include "widgets/page_failures.h"
#include "widgets/page_heading.h"
#include "widgets/period_chip.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// These buttons show an icon and no text, so the name serves both as the tooltip and as what a
// screen reader announces.
QToolButton* iconButton(const QString& icon, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(AppIcon::icon(icon, AppColors::primary));
  button->setToolTip(name);
  button->setAccessibleName(name);
  return button;
}

}  // namespace

// The widgets are created with the page as parent, so Qt deletes them with it. The controller is
// only referenced and must outlive the page.
SalesPage::SalesPage(SalesController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      search_(new QLineEdit(this)),
      export_(iconButton(QStringLiteral("download"), QStringLiteral("Exporter CSV"), this)),
      from_(new QToolButton(this)),
      until_(new QToolButton(this)),
      clearFrom_(iconButton(QStringLiteral("close"), QStringLiteral("Effacer Du"), this)),
      clearUntil_(iconButton(QStringLiteral("close"), QStringLiteral("Effacer Au"), this)),
      seller_(new QComboBox(this)),
      count_(new QLabel(this)),
      total_(new QLabel(this)),
      table_(new ListTable(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);

  auto* header = new QHBoxLayout;
  header->addWidget(new PageHeading(QStringLiteral("history"), QStringLiteral("Historique ventes"), this));
  header->addStretch();
  auto* searchLabel = new QLabel(QStringLiteral("Rechercher"), this);
  searchLabel->setBuddy(search_);
  searchLabel->setVisible(false);
  search_->setFixedWidth(220);
  search_->setPlaceholderText(QStringLiteral("Rechercher par n° ticket..."));
  search_->setAccessibleName(QStringLiteral("Rechercher"));
  search_->addAction(AppIcon::icon(QStringLiteral("search"), AppColors::secondaryText), QLineEdit::LeadingPosition);
  search_->setClearButtonEnabled(true);
  header->addWidget(searchLabel);
  header->addWidget(search_);
  header->addWidget(export_);
  layout->addLayout(header);

  auto* filters = new QHBoxLayout;
  const QList<std::pair<QString, QString>> presets = {{QStringLiteral("Aujourd'hui"), QStringLiteral("today")},
                                                      {QStringLiteral("Cette semaine"), QStringLiteral("week")},
                                                      {QStringLiteral("Ce mois"), QStringLiteral("month")},
                                                      {QStringLiteral("Tout"), QStringLiteral("all")}};
  // The key is kept twice: copied into the click handler, because the presets list ends with the
  // constructor, and as the "period" property, which render compares with the current filter.
  for (const auto& [text, key] : presets) {
    auto* chip = new PeriodChip(text, {}, this);
    chip->setProperty("period", key);
    chip->setAccessibleName(text);
    connect(chip, &QAbstractButton::clicked, this, [this, key] { controller_.setPeriod(key); });
    chips_ << chip;
    filters->addWidget(chip);
  }
  // The small crosses that clear a date are red.
  for (QToolButton* clear : {clearFrom_, clearUntil_}) clear->setIcon(AppIcon::icon(QStringLiteral("close"), AppColors::error));
  for (QToolButton* field : {from_, until_}) {
    field->setIcon(AppIcon::icon(QStringLiteral("calendar"), AppColors::primary));
    field->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  connect(from_, &QToolButton::clicked, this, [this] { pickDate(true); });
  connect(until_, &QToolButton::clicked, this, [this] { pickDate(false); });
  // The controller takes both bounds in one call, so clearing one must hand back the other. With
  // 01/03 to 15/03 set, this cross passes no start and 15/03; passing nothing for the end would
  // clear that too.
  connect(clearFrom_, &QToolButton::clicked, this, [this] {
    controller_.setCustomDate(std::nullopt, controller_.endDate() ? std::optional(controller_.endDate()->date()) : std::nullopt);
  });
  connect(clearUntil_, &QToolButton::clicked, this, [this] {
    controller_.setCustomDate(controller_.startDate() ? std::optional(controller_.startDate()->date()) : std::nullopt,
                              std::nullopt);
  });
  filters->addSpacing(12);
  filters->addWidget(from_);
  filters->addWidget(clearFrom_);
  filters->addWidget(until_);
  filters->addWidget(clearUntil_);
  filters->addStretch();
  auto* sellerLabel = new QLabel(QStringLiteral("Employé"), this);
  sellerLabel->setBuddy(seller_);
  filters->addWidget(sellerLabel);
  filters->addWidget(seller_);
  layout->addLayout(filters);

  auto* summary = new QHBoxLayout;
  summary->addWidget(count_);
  summary->addStretch();
  summary->addWidget(total_);
  layout->addLayout(summary);

  auto* progress = new QProgressBar(this);
  // An empty range makes Qt show a busy bar, as there is no known amount of work to measure
  // against.
  progress->setRange(0, 0);
  auto* empty = new QLabel(QStringLiteral("Aucune vente"), this);
  empty->setAlignment(Qt::AlignCenter);
  body_ = new ListBody(empty, table_, this, progress);
  // The rows belong to the controller's model, so the page can be destroyed and made again without
  // losing them.
  table_->setModel(controller_.model());
  auto* reference = new ChipDelegate(
      [this](const QModelIndex& index) {
        // The row is looked up each time a chip is asked for, and the model may have none at that
        // index, hence the null check before the sale is used.
        const Sale* sale = controller_.model()->row(index.row());
        if (!sale || sale->reference.isEmpty()) return ChipDelegate::Chip{};
        return ChipDelegate::Chip{sale->reference, AppColors::secondaryText, {}, sale->reference, true};
      },
      QStringLiteral("Cliquer pour copier"), table_);
  table_->setItemDelegateForColumn(SalesTableModel::Reference, reference);
  connect(reference, &ChipDelegate::copyAsked, this, [](int, const QString& text) {
    QApplication::clipboard()->setText(text);
    showSuccess(QStringLiteral("Référence copiée"), QString(), 1);
  });
  // The chip shows the payment label but copies something else: its fourth value is the terminal
  // reference, empty when the sale has none. In the reference column the shown and copied texts
  // are the same.
  auto* payment = new ChipDelegate(
      [this](const QModelIndex& index) {
        const Sale* sale = controller_.model()->row(index.row());
        if (!sale) return ChipDelegate::Chip{};
        const SalesTableModel::PaymentBadge badge = SalesTableModel::paymentBadge(sale->paymentMethod);
        return ChipDelegate::Chip{index.data().toString(), badge.colour, badge.icon,
                                  sale->tpeReference.value_or(QString()), false};
      },
      QStringLiteral("Copier la référence TPE"), table_);
  table_->setItemDelegateForColumn(SalesTableModel::Payment, payment);
  // The terminal's reference is copied without a message.
  connect(payment, &ChipDelegate::copyAsked, this, [](int, const QString& text) { QApplication::clipboard()->setText(text); });
  // The eye opens the sale's details, as a tap anywhere on the last column does.
  table_->setItemDelegateForColumn(
      SalesTableModel::Actions,
      new RowActionsDelegate({{QStringLiteral("visibility"), QStringLiteral("Détails"), AppColors::info}},
                             [](int, int) { return true; }, table_));
  layout->addWidget(body_, 1);

  // Typing alone starts no search; it runs on Enter.
  connect(search_, &QLineEdit::returnPressed, this, [this] { controller_.search(search_->text()); });
  // Emptying the field, by key or by the clear button, drops the search without waiting for Enter.
  // The second test skips the call when no search is in force, for instance when text was typed
  // and erased without ever being submitted.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty() && !controller_.searchQuery().isEmpty()) controller_.search({});
  });
  connect(export_, &QToolButton::clicked, &controller_, &SalesController::exportCsv);
  // activated fires only for a choice made by the user, so the setCurrentIndex in render does not
  // come back here as a new selection. With currentIndexChanged, drawing the page could itself
  // change the filter.
  connect(seller_, &QComboBox::activated, this, [this](int index) { controller_.setEmployee(seller_->itemData(index).toString()); });
  connect(table_, &ListTable::opened, this, [this](int row) {
    if (const Sale* sale = controller_.model()->row(row)) controller_.openDetails(*sale);
  });
  connect(&controller_, &SalesController::changed, this, &SalesPage::render);
  // The export button and the empty state depend on the model's row count, so a reset has to
  // redraw the page too.
  connect(controller_.model(), &QAbstractItemModel::modelReset, this, &SalesPage::render);
  sayFailuresOf(controller_, this);
  connect(&controller_, &SalesController::succeeded, this, [](const QString& t, const QString& m) { showSuccess(t, m, 5); });
  // With the page as context, the connection ends with the page, and a late answer opens no dialog
  // on a page that is gone.
  connect(&controller_, &SalesController::detailsReady, this, [this](const SalesController::Details& details) {
    auto* dialog = new SaleDetailsDialog(details, this);
    // Without this, each closed dialog would stay in memory as a child of the page until the page
    // itself goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The details are copied into the handler because open returns at once, and the reference
    // received from the signal may no longer be valid when the user asks for the print.
    connect(dialog, &SaleDetailsDialog::reprint, &controller_, [this, details] { controller_.reprint(details); });
    dialog->open();
  });

  // Setting the text starts no search: the handler above reacts only to an empty text, and
  // restoring an empty one changes nothing. The connections already exist at this point, so
  // signals sent during revisit reach render.
  search_->setText(controller_.searchQuery());
  controller_.revisit();
  render();
}

// Rewrites the widgets from the controller and can be called at any time, any number of times. The
// search field is left alone, so a redraw in the middle of typing does not lose the text.
void SalesPage::render() {
  const QString filter = controller_.currentFilter();
  // When the current filter is none of the four keys, no chip is selected.
  for (PeriodChip* chip : chips_) chip->setSelected(chip->property("period").toString() == filter);
  const auto dateText = [](const std::optional<QDateTime>& date, const QString& label) {
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : label;
  };
  // The button reads the chosen day, such as 05/03/2024, or "Du" when there is none. The
  // accessible name stays "Du", so that the field can still be told from the other once it shows a
  // date.
  from_->setText(dateText(controller_.startDate(), QStringLiteral("Du")));
  from_->setAccessibleName(QStringLiteral("Du"));
  until_->setText(dateText(controller_.endDate(), QStringLiteral("Au")));
  until_->setAccessibleName(QStringLiteral("Au"));
  clearFrom_->setVisible(controller_.startDate().has_value());
  clearUntil_->setVisible(controller_.endDate().has_value());

  if (seller_->count() != controller_.employeeNames().size()) {
    seller_->clear();
    for (const QString& name : controller_.employeeNames()) {
      // The visible text and the stored value differ for the all-sellers entry: the list reads
      // "Tous", while the controller gets its own constant back through itemData.
      seller_->addItem(name == SalesController::allSellers ? QStringLiteral("Tous") : name, name);
    }
  }
  // findData answers -1 when the selected seller is not in the list; the first entry is then shown
  // instead of a blank box.
  seller_->setCurrentIndex(std::max(0, seller_->findData(controller_.selectedEmployee())));

  count_->setText(QString::number(controller_.salesCount()) + QStringLiteral(" vente(s)"));
  // Rounded to whole dinars for display only, halves away from zero: 1234.5 reads "1235 DA".
  total_->setText(QStringLiteral("Total: ") + QString::number(std::llround(controller_.totalAmount())) +
                  QStringLiteral(" DA"));
  const bool any = controller_.model()->rowCount() > 0;
  export_->setEnabled(any);
  body_->showState(controller_.isLoading(), !any, controller_.loadError());
}

// Serves both date buttons. The picker opens on the day already set, or on today, and accepts days
// from 1 January 2020 to today.
void SalesPage::pickDate(bool start) {
  const std::optional<QDateTime>& current = start ? controller_.startDate() : controller_.endDate();
  const QDate today = QDate::currentDate();
  const std::optional<QDate> day = pickDay(start ? QStringLiteral("Du") : QStringLiteral("Au"), QDate(2020, 1, 1),
                                           today, current ? current->date() : today, this);
  if (!day) return;
  const auto dayOf = [](const std::optional<QDateTime>& date) {
    return date ? std::optional(date->date()) : std::nullopt;
  };
  // The other bound is sent back unchanged. Choosing 10/03 as start while the end is 20/03 passes
  // both; with no end set it passes none, and the range stays open on that side.
  if (start) {
    controller_.setCustomDate(*day, dayOf(controller_.endDate()));
  } else {
    controller_.setCustomDate(dayOf(controller_.startDate()), *day);
  }
}

}  // namespace zivora::app
