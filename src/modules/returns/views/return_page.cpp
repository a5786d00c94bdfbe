/*
 * Shows the returns history: four figures in a header above a table, with a placeholder for an
 * empty list. The constructor builds the widgets, connects the controller's signals, then asks for
 * the list. From there data flows one way: the controller changes its model and figures and emits
 * its change signal, and render copies the figures into the header. Opening a row asks the
 * controller for details, and the dialog is made only when its answer signal arrives.
 */
#include "modules/returns/views/return_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/returns/controllers/return_controller.h"
#include "modules/returns/views/return_details_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/chip_delegate.h"
#include "widgets/list_body.h"
#include "widgets/list_table.h"
#include "widgets/page_failures.h"
#include "widgets/page_heading.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

// A small tinted figure of the header: its icon and its text.
QLabel* chip(const QString& icon, const QColor& color, QWidget* parent, QHBoxLayout* row) {
  // The chip starts with no text. Its inner label is returned, not the chip, because render later
  // replaces only the text and the icon stays as built here.
  auto* figure = new TintedChip(icon, {}, color, false, parent);
  row->addSpacing(8);
  row->addWidget(figure);
  return figure->label();
}

}  // namespace

// The table is created in the initializer list because the body and both delegates below need it.
// The controller is held by reference, so it must outlive the page.
ReturnPage::ReturnPage(ReturnController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), table_(new ListTable(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  auto* header = new QHBoxLayout;
  header->addWidget(new PageHeading(QStringLiteral("replay"), QStringLiteral("Historique des retours"), this));
  header->addStretch();
  returns_ = chip(QStringLiteral("replay"), AppColors::accent, this, header);
  refunds_ = chip(QStringLiteral("money_off"), AppColors::error, this, header);
  exchanges_ = chip(QStringLiteral("swap_horiz"), AppColors::warning, this, header);
  amount_ = chip(QStringLiteral("toll"), AppColors::primary, this, header);
  layout->addLayout(header);

  auto* empty = new QWidget(this);
  auto* emptyLayout = new QVBoxLayout(empty);
  auto* emptyIcon = new QLabel(empty);
  emptyIcon->setPixmap(AppIcon::icon(QStringLiteral("replay"), AppColors::mutedText).pixmap(64, 64));
  emptyIcon->setAlignment(Qt::AlignCenter);
  auto* emptyText = new QLabel(QStringLiteral("Aucun retour enregistré"), empty);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyLayout->addStretch();
  emptyLayout->addWidget(emptyIcon);
  emptyLayout->addWidget(emptyText);
  emptyLayout->addStretch();
  body_ = new ListBody(empty, table_, this);
  // The view does not take ownership of the model, which stays with the controller and can outlast
  // this page.
  table_->setModel(controller_.model());
  // The eye opens the return's details, as a tap anywhere on the last column does.
  table_->setItemDelegateForColumn(
      ReturnTableModel::Actions,
      new RowActionsDelegate({{QStringLiteral("visibility"), QStringLiteral("Détails"), AppColors::info}},
                             [](int, int) { return true; }, table_));
  table_->setItemDelegateForColumn(ReturnTableModel::Type, ChipDelegate::statuses(table_));
  layout->addWidget(body_, 1);

  connect(table_, &ListTable::opened, this, [this](int row) {
    // The row lookup can give null, in which case the tap does nothing.
    if (const ListedReturn* listed = controller_.model()->row(row)) controller_.openDetails(*listed);
  });
  // Connected before the load is requested below, so that even an answer sent at once reaches
  // render.
  connect(&controller_, &ReturnController::changed, this, &ReturnPage::render);
  sayFailuresOf(controller_, this);
  connect(&controller_, &ReturnController::detailsReady, this,
          [this](const ListedReturn& listed, const std::vector<ReturnItem>& items) {
            auto* dialog = new ReturnDetailsDialog(listed, items, this);
            // Without this, each closed dialog would stay in memory as a child of the page until
            // the page itself goes.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // Unlike exec, this returns at once, so the dialog must live on the heap instead of in
            // this lambda.
            dialog->open();
          });
  controller_.loadReturns();
  // Fills the header from what the controller holds now, so the figures have text without waiting
  // for the next change signal.
  render();
}

// Can be called at any time, since it only copies the controller's present state into the widgets.
// The empty state is judged by the model's row count, not by the figures.
void ReturnPage::render() {
  const ReturnFigures& figures = controller_.figures();
  returns_->setText(QString::number(figures.returns) + QStringLiteral(" retours"));
  refunds_->setText(QString::number(figures.refunds) + QStringLiteral(" remboursements"));
  exchanges_->setText(QString::number(figures.exchanges) + QStringLiteral(" échanges"));
  amount_->setText(formatWholeDinars(figures.amount));
  body_->showState(false, controller_.model()->rowCount() == 0, controller_.loadError());
}

}  // namespace zivora::app
