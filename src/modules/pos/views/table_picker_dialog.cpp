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
#include "core/utils/french_formats.h"
#include "modules/cash_register/views/view_parts.h"
#include "modules/pos/controllers/elapsed_time.h"
#include "modules/pos/controllers/floor_board.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"

namespace zivora::app {

namespace {

constexpr int kColumns = 5;

// A free table in white with its seats; an occupied one in orange with its bill's total and age.
QToolButton* tableTile(const DiningTable& table, const TabView* tab, QWidget* parent) {
  const QString state = tab ? formatWholeDinars(tab->total()) + QStringLiteral(" · ") +
                                  ElapsedTime::since(tab->tab.openedAt, QDateTime::currentDateTime())
                            : QStringLiteral("Libre · %1 places").arg(table.seats);
  auto* tile = new QToolButton(parent);
  tile->setText(table.name + u'\n' + state);
  tile->setAccessibleName(table.name);
  tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tile->setIcon(AppIcon::icon(QStringLiteral("table_restaurant_outlined"), tab ? Qt::white : AppColors::success, 28));
  tile->setIconSize(QSize(28, 28));
  tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  tile->setMinimumSize(120, 96);
  tile->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; }")
                          .arg(tab ? AppColors::warning.name() : AppColors::surface.name(),
                               tab ? QStringLiteral("white") : AppColors::text.name(), AppColors::border.name()));
  return tile;
}

}  // namespace

TablePickerDialog::TablePickerDialog(FloorBoard& board, QWidget* parent) : QDialog(parent), board_(board) {
  const QString title = QStringLiteral("Choisir une table");
  setWindowTitle(title);
  setMinimumWidth(720);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  header->addWidget(dialogTitle(title, this), 1);
  QToolButton* close = iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this);
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout->addLayout(header);

  states_ = new QStackedWidget(this);
  auto* spinner = new BusySpinner(32, 3, AppColors::primary);
  states_->addWidget(spinner);
  auto* none = new QLabel(QStringLiteral("Aucune table. Créez vos tables dans « Tables »."));
  none->setAlignment(Qt::AlignCenter);
  states_->addWidget(none);
  grid_ = new QWidget;
  states_->addWidget(scrollingBody(grid_, this));
  layout->addWidget(states_, 1);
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
  delete grid_->layout();
  qDeleteAll(grid_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* grid = new QGridLayout(grid_);
  for (int i = 0; i < int(board_.tables().size()); ++i) {
    const DiningTable table = board_.tables()[size_t(i)];
    const TabView* tab = board_.tabOf(table);
    QToolButton* tile = tableTile(table, tab, grid_);
    const std::optional<TabView> bill = tab ? std::optional(*tab) : std::nullopt;
    connect(tile, &QToolButton::clicked, this, [this, table, bill] {
      if (bill) {
        tab_ = bill;
      } else {
        table_ = table;
      }
      accept();
    });
    grid->addWidget(tile, i / kColumns, i % kColumns);
  }
  for (int column = 0; column < kColumns; ++column) grid->setColumnStretch(column, 1);
  grid->setRowStretch(grid->rowCount(), 1);
  states_->setCurrentIndex(2);
}

}  // namespace zivora::app
