/*
 * Shows one of three stacked pages: a spinner until the floor is loaded, a message when there are
 * no tables, or the grid of tiles. The constructor starts the load and the board's changed()
 * signal drives render(), which builds the whole grid anew each time. A tap stores either the open
 * bill or the table, then accepts, so the opener reads tab() and table() afterwards and finds at
 * most one of them set.
 */
#include "modules/pos/views/table_picker_dialog.h"

#include <QScrollArea>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/table_caption.h"
#include "widgets/busy_spinner.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/table_tile.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

constexpr int kColumns = 5;

}  // namespace

TablePickerDialog::TablePickerDialog(FloorBoard& board, QWidget* parent) : QDialog(parent), board_(board) {
  const QString title = QStringLiteral("Choisir une table");
  setWindowTitle(title);
  setMinimumWidth(720);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  header->addWidget(dialogTitle(title, this), 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout->addLayout(header);

  // render() picks pages by number, so the order they are added in matters: 0 spinner, 1 message,
  // 2 grid. The first one added shows at the start.
  states_ = new QStackedWidget(this);
  auto* spinner = new BusySpinner(32, 3, AppColors::primary);
  states_->addWidget(spinner);
  auto* none = new QLabel(QStringLiteral("Aucune table. Créez vos tables dans « Tables »."));
  none->setAlignment(Qt::AlignCenter);
  states_->addWidget(none);
  grid_ = new QWidget;
  states_->addWidget(scrollingBody(grid_, this));
  layout->addWidget(states_, 1);
  // Connected before load(), so that a change announced during that call is not missed.
  connect(&board_, &FloorBoard::changed, this, &TablePickerDialog::render);
  board_.load();
}

void TablePickerDialog::render() {
  if (!board_.isLoaded()) {
    states_->setCurrentIndex(0);
    return;
  }
  if (board_.tables().empty()) {
    states_->setCurrentIndex(1);
    return;
  }
  // A widget takes a new layout only once its old one is gone, and deleting a layout leaves its
  // widgets alive, hence the second step. Only direct children are listed: each tile deletes its
  // own, and a deeper search would delete those twice.
  delete grid_->layout();
  qDeleteAll(grid_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* grid = new QGridLayout(grid_);
  for (int i = 0; i < int(board_.tables().size()); ++i) {
    // The table and its bill are copied, so the tap handler does not depend on the board's list or
    // on the pointer from tabOf() staying valid.
    const DiningTable table = board_.tables()[size_t(i)];
    const TabView* tab = board_.tabOf(table);
    const std::optional<TabView> bill = tab ? std::optional(*tab) : std::nullopt;
    auto* tile = new TableTile(table.name, tableCaption(table, bill, QDateTime::currentDateTime()), bill.has_value(),
                               grid_);
    connect(tile, &TableTile::clicked, this, [this, table, bill] {
      if (bill) {
        tab_ = bill;
      } else {
        table_ = table;
      }
      accept();
    });
    // Table 7, counted from 0, lands in row 1, column 2.
    grid->addWidget(tile, i / kColumns, i % kColumns);
  }
  for (int column = 0; column < kColumns; ++column) grid->setColumnStretch(column, 1);
  // The empty row under the last one takes the spare height, so the tiles stay at the top; the
  // equal columns above keep a short row's tiles as wide as the others.
  grid->setRowStretch(grid->rowCount(), 1);
  states_->setCurrentIndex(2);
  // The tables arrive after the dialog opened at the size of its spinner: it grows to show them.
  if (isVisible()) adjustSize();
}

}  // namespace zivora::app
