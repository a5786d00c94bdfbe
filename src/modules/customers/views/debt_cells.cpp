/*
 * Supplies the parts that debt tables share: what a cell shows for a role, the tools above the
 * list, the row actions and the delete question. Nothing is kept here between calls: figures come
 * in as arguments or from the DebtBook, and DebtFigures derives the state and the remainder. A
 * page sets up its tools and delegates, then calls follow, which connects the page to the book
 * before loading it.
 */
#include "modules/customers/views/debt_cells.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/debt_book.h"
#include "modules/customers/controllers/debt_figures.h"
#include "widgets/chip_delegate.h"
#include "widgets/dialog_buttons.h"
#include "widgets/function_table_model.h"
#include "widgets/list_page_frame.h"
#include "widgets/page_failures.h"

namespace zivora::app {

QColor DebtCells::stateColour(DebtFigures::State state) {
  // There is no default case, so a compiler can warn when a state is added without a colour; a
  // value outside the enumerators ends at the plain text colour.
  switch (state) {
    case DebtFigures::State::Paid:
      return AppColors::success;
    case DebtFigures::State::Unpaid:
      return AppColors::error;
    case DebtFigures::State::Partial:
      return AppColors::warning;
  }
  return AppColors::text;
}

QVariant DebtCells::money(int column, bool isPaid, double amount, double paidAmount, int role) {
  const DebtFigures::State state = DebtFigures::stateOf(isPaid, paidAmount);
  switch (column) {
    case 0:
      // Amounts keep "DA" after the figure on an Arabic screen.
      if (role == Qt::DisplayRole) return leftToRight(formatDinars(amount));
      if (role == Qt::FontRole) {
        QFont font;
        font.setWeight(QFont::DemiBold);
        return font;
      }
      // An empty QVariant leaves the role to the view's own default, here and at the end of the
      // other cases.
      return {};
    case 1:
      if (role == Qt::DisplayRole) return leftToRight(formatDinars(paidAmount));
      if (role == Qt::ForegroundRole) return AppColors::success;
      return {};
    case 2:
      if (role == Qt::DisplayRole) return leftToRight(formatDinars(DebtFigures::remaining(amount, paidAmount)));
      // The colour follows the paid mark, not the figure: a debt marked paid with 800 of 1000
      // recorded still has its remainder in green.
      if (role == Qt::ForegroundRole) return isPaid ? AppColors::success : AppColors::error;
      return {};
    default:
      if (role == Qt::DisplayRole) return DebtFigures::label(state);
      if (role == Qt::ForegroundRole) return stateColour(state);
      return {};
  }
}

QLabel* DebtCells::addDebtTools(ListPageFrame& frame, DebtBook& book) {
  // The badge starts without text: render writes the total into it, so the caller has to keep the
  // returned pointer.
  auto* label = new QLabel(&frame);
  label->setStyleSheet(QStringLiteral("color: %1; background: %2; padding: 6px 12px; border-radius: 8px; font-weight: bold;")
                           .arg(AppColors::error.name(), AppColors::error.lighter(190).name()));
  frame.tools()->addWidget(label);
  auto* includePaid = new QPushButton(QStringLiteral("Inclure payées"), &frame);
  includePaid->setProperty("variant", QStringLiteral("chip"));
  includePaid->setCheckable(true);
  includePaid->setAccessibleName(includePaid->text());
  // Set after setCheckable, since a button that is not checkable ignores it, and before toggled is
  // connected, so that showing the book's current choice does not call setIncludePaid.
  includePaid->setChecked(book.includePaid());
  frame.tools()->addWidget(includePaid);
  QObject::connect(includePaid, &QPushButton::toggled, &book, &DebtBook::setIncludePaid);
  return label;
}

void DebtCells::drawStatusAsChips(ListPageFrame& frame, int column) {
  frame.table()->setItemDelegateForColumn(column, ChipDelegate::statuses(frame.table()));
}

bool DebtCells::confirmDelete(const QString& text, QWidget* parent) {
  QMessageBox ask(QMessageBox::Question, QStringLiteral("Confirmer"), text, QMessageBox::NoButton, parent);
  QPushButton* yes = addAnswers(ask, QStringLiteral("Annuler"), QStringLiteral("Supprimer"), ActionLook::Destructive);
  ask.exec();
  // Compares the button itself, so dismissing the box in another way than with "Supprimer" counts
  // as a no.
  return ask.clickedButton() == yes;
}

void DebtCells::addRowActions(ListPageFrame& frame, int column, std::vector<RowActionsDelegate::Action> actions, int pay,
                              int remove, DebtBook& book, std::function<bool(int row)> isPaid,
                              std::function<void(int row, int action)> triggered, QWidget* page) {
  // The filter holds the book by reference, so the book must outlive the delegate. The right to
  // manage debts and the paid mark are looked up when the filter is called, not fixed here.
  auto* delegate = new RowActionsDelegate(
      std::move(actions),
      [&book, isPaid = std::move(isPaid), pay, remove](int row, int action) {
        if (action == pay) return !isPaid(row);
        if (action == remove) return book.canManage();
        return true;
      },
      page);
  frame.table()->setItemDelegateForColumn(column, delegate);
  QObject::connect(delegate, &RowActionsDelegate::triggered, page, std::move(triggered));
}

void DebtCells::follow(DebtBook& book, QWidget* page, std::function<void()> render) {
  // Connected before load so that the first change is not missed. `render` is copied here, not
  // moved, because it is called again below to draw the page while the book is still loading.
  QObject::connect(&book, &DebtBook::changed, page, render);
  sayFailuresOf(book, page, true);
  render();
  book.load();
}

void DebtCells::render(FunctionTableModel& model, ListPageFrame& frame, QLabel& total, const DebtBook& book, double totalDue,
                       bool empty) {
  model.reload();
  total.setText(QStringLiteral("Total dû : ") + formatDinars(totalDue));
  // Loading is reported only while there is nothing to list: a reload with 12 rows on screen
  // passes false twice and leaves them in view.
  frame.showState(book.isLoading() && empty, empty, book.loadError());
}

}  // namespace zivora::app
