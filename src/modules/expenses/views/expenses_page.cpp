/*
 * Builds the expenses screen once in the constructor and refills it from the controller in
 * render(), which runs at the end of construction and again at each changed(). Choices made in the
 * period bar and on the chips go to the controller and come back to the widgets through that
 * signal. The table model holds no rows: its callbacks read shown_, which render() must replace
 * before it reloads the model. Adding and editing share one dialog, and a save or a successful
 * delete ends in the controller's load().
 */
#include "modules/expenses/views/expenses_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/expenses/controllers/expense_category.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/expenses/views/category_chip.h"
#include "modules/expenses/views/expense_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/function_table_model.h"
#include "widgets/list_body.h"
#include "widgets/list_states.h"
#include "widgets/list_table.h"
#include "widgets/page_failures.h"
#include "widgets/period_bar.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Same order as the headers given to the model; Actions is also the column its delegate is set on.
enum Column { Label, Details, Amount, Actions };
// Same order as the buttons given to RowActionsDelegate: 0 is edit, 1 is delete.
enum Action { Edit, Delete };
// Also the index of the stretch column: chips fill columns 0 to 3 and column 4 stays empty.
constexpr int kChipsPerRow = 4;

QString details(const Expense& expense) {
  QStringList parts{expenseCategory(expense.type).label,
                    QLocale(QLocale::French).toString(expense.expenseDate.date(), QStringLiteral("ddd d MMM yyyy"))};
  // A missing and an empty description are both left out, so the line does not end in a bare
  // separator.
  if (expense.description && !expense.description->isEmpty()) parts << isolated(*expense.description);
  return parts.join(QStringLiteral(" · "));
}

}  // namespace

ExpensesPage::ExpensesPage(ExpensesController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(16);

  auto* add = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::surface, 18),
                              QStringLiteral("Nouvelle charge"), this);
  add->setAccessibleName(add->text());
  connect(add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
  // The bar only reports a choice; the controller keeps the period, and render() writes it back to
  // the bar.
  periodBar_ = new PeriodBar(controller_.period(), add, this);
  connect(periodBar_, &PeriodBar::changed, this, [this](const Period& period) { controller_.setPeriod(period); });
  layout->addWidget(periodBar_);

  auto* banner = new QFrame(this);
  banner->setProperty("card", true);
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(20, 16, 20, 16);
  bannerRow->setSpacing(16);
  bannerRow->addWidget(iconLabel(QStringLiteral("receipt_long"), AppColors::primary, 36, this));
  auto* totals = new QVBoxLayout;
  auto* totalTitle = new QLabel(QStringLiteral("Total des charges"), banner);
  totalTitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  totals->addWidget(totalTitle);
  total_ = new QLabel(banner);
  total_->setStyleSheet(QStringLiteral("color: %1; font-size: 26px; font-weight: 700;").arg(AppColors::text.name()));
  totals->addWidget(total_);
  bannerRow->addLayout(totals, 1);
  auto* counts = new QVBoxLayout;
  count_ = new QLabel(banner);
  count_->setAlignment(Qt::AlignRight);
  count_->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::text.name()));
  counts->addWidget(count_);
  average_ = new QLabel(banner);
  average_->setAlignment(Qt::AlignRight);
  average_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  counts->addWidget(average_);
  bannerRow->addLayout(counts);
  layout->addWidget(banner);

  chips_ = new QWidget(this);
  chipGrid_ = new QGridLayout(chips_);
  chipGrid_->setContentsMargins(0, 0, 0, 0);
  chipGrid_->setSpacing(8);
  // The chips keep their own width; the space left goes to the end of each row.
  chipGrid_->setColumnStretch(kChipsPerRow, 1);
  layout->addWidget(chips_);

  const EmptyState empty =
      emptyState(QStringLiteral("receipt_long_outlined"), QStringLiteral("Aucune charge sur cette période."), this);
  auto* enter = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18),
                                QStringLiteral("Saisir une charge"), empty.widget);
  enter->setAccessibleName(enter->text());
  enter->setProperty("variant", "outlined");
  connect(enter, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
  empty.layout->addWidget(enter, 0, Qt::AlignCenter);
  empty.layout->addStretch();

  auto* table = new ListTable(this);
  // A view does not take ownership of its model, so the page holds it. Declared last in the class,
  // it is destroyed before shown_, which its callbacks read.
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Libellé"), QStringLiteral("Détails"), QStringLiteral("Montant"), QStringLiteral("Actions")},
      [this] { return int(shown_.size()); },
      [this](int row, int column, int role) -> QVariant {
        const Expense& expense = shown_.at(size_t(row));
        const ExpenseCategory& category = expenseCategory(expense.type);
        if (role == Qt::DecorationRole && column == Label) return AppIcon::icon(category.iconName, category.colour, 20);
        if (role == Qt::FontRole && (column == Label || column == Amount)) {
          QFont bold;
          bold.setBold(true);
          return bold;
        }
        if (role == Qt::TextAlignmentRole && column == Amount) return int(Qt::AlignRight | Qt::AlignVCenter);
        // An invalid QVariant leaves the view its default for any role not handled above.
        if (role != Qt::DisplayRole) return {};
        if (column == Label) return expense.label;
        if (column == Details) return details(expense);
        if (column == Amount) return formatDinars(expense.amount);
        return {};
      });
  table->setModel(model_.get());
  auto* actions = new RowActionsDelegate({{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText},
                                          {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
                                         [](int, int) { return true; }, table);
  table->setItemDelegateForColumn(Actions, actions);
  connect(actions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    // A copy: the dialog's reload replaces the list under it.
    const Expense expense = shown_.at(size_t(row));
    if (action == Edit) edit(expense);
    if (action == Delete) remove(expense);
  });
  body_ = new ListBody(empty.widget, table, this);
  layout->addWidget(body_, 1);

  // Connected before the first render(), which shows what the controller already holds from before
  // this page existed.
  connect(&controller_, &ExpensesController::changed, this, &ExpensesPage::render);
  sayFailuresOf(controller_, this);
  render();
}

// std::nullopt opens the dialog for a new expense. open() returns at once, so the reload hangs on
// accepted(); a cancelled dialog reloads nothing.
void ExpensesPage::edit(const std::optional<Expense>& expense) {
  auto* dialog = new ExpenseDialog(controller_, expense, this);
  // Without this, each closed dialog would live on as a child of the page.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, &controller_, &ExpensesController::load);
  dialog->open();
}

void ExpensesPage::remove(const Expense& expense) {
  // arg() with two strings fills both places in one pass, so a label that itself contains "%2" is
  // not filled in a second time. The callback holds its own copy of the expense, since the
  // caller's reference may be gone when it runs.
  confirmThen(QStringLiteral("Supprimer la charge ?"),
              QStringLiteral("« %1 » (%2) sera supprimée.").arg(isolated(expense.label), formatDinars(expense.amount)),
              QStringLiteral("Garder"), QStringLiteral("Supprimer"), true, this, [this, expense] {
                // A failed delete leaves the list as it was and says why.
                controller_.remove(expense, this, [this] { controller_.load(); },
                                   [](const QString& failure) { showError(QStringLiteral("Charges"), failure); });
              });
}

void ExpensesPage::render() {
  periodBar_->setPeriod(controller_.period());
  const ExpenseFigures figures = controller_.figures();
  total_->setText(formatDinars(figures.total));
  count_->setText(QStringLiteral("%1 charge(s)").arg(figures.count));
  average_->setText(QStringLiteral("≈ %1 DA / jour").arg(formatMoney(figures.averagePerDay)));
  renderChips();
  // Replaced just before reload(): the model counts and reads these rows directly, so the two
  // steps must stay together and in this order.
  shown_ = controller_.shownExpenses();
  model_->reload();
  body_->showState(controller_.isLoading(), shown_.empty(), controller_.loadError());
}

// Rebuilds the chips rather than updating them, since the categories present, their totals and the
// selection can all differ from the last time.
void ExpensesPage::renderChips() {
  // takeAt() returns null once the grid is empty, which ends the loop. It hands over the layout
  // item but not the widget inside, so the two are freed separately.
  while (QLayoutItem* item = chipGrid_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Deletion waits for the event loop because this can run inside the chip's own clicked
      // signal, through toggleCategory() and changed(). Hiding it at once keeps the old chip from
      // showing among the new ones meanwhile.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // Decided on expenses(), while the table shows shownExpenses(): an empty table alone does not
  // take away the chips that clear the filter.
  chips_->setVisible(!controller_.expenses().empty());
  if (controller_.expenses().empty()) return;
  const std::optional<QString>& selected = controller_.selectedCategory();
  auto* all = new CategoryChip(QStringLiteral("Toutes"), QStringLiteral("dashboard"), AppColors::primary, chips_);
  all->setSelected(!selected);
  connect(all, &QPushButton::clicked, this, [this] { controller_.toggleCategory(std::nullopt); });
  chipGrid_->addWidget(all, 0, 0);
  // Cell 0 holds "Toutes", so the categories start at 1. With four per row, index 3 ends row 0 and
  // index 4 lands in row 1, column 0.
  int index = 1;
  for (const CategoryTotal& chip : controller_.figures().chips) {
    const ExpenseCategory& category = expenseCategory(chip.type);
    auto* button = new CategoryChip(QStringLiteral("%1 · %2").arg(category.label, formatDinars(chip.total)),
                                    category.iconName, category.colour, chips_);
    // An empty optional equals no type, so when "Toutes" is selected no category chip is.
    button->setSelected(selected == chip.type);
    // The type is copied into the lambda, as the loop's reference is gone by the time of a click.
    connect(button, &QPushButton::clicked, this, [this, type = chip.type] { controller_.toggleCategory(type); });
    chipGrid_->addWidget(button, index / kChipsPerRow, index % kChipsPerRow);
    ++index;
  }
}

// Defined here because the header only forward-declares FunctionTableModel, and unique_ptr needs
// the full type to delete it.
ExpensesPage::~ExpensesPage() = default;

}  // namespace zivora::app
