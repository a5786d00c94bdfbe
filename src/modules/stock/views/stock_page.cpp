/*
 * Shows the controller's three lists behind three tabs and opens the arrival dialog from a product
 * row. The tab number, 0 for products, 1 for low stock and 2 for movements, is the index into
 * every array here, so all of them must keep the same order. The table models hold no rows: they
 * ask the controller for the row count and the page's cell methods for each cell. When the
 * controller emits `changed`, `render()` reloads all three, and a change of language ends in the
 * same call.
 */
#include "modules/stock/views/stock_page.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/stock/controllers/stock_controller.h"
#include "modules/stock/views/arrival_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/chip_delegate.h"
#include "widgets/function_table_model.h"
#include "widgets/list_body.h"
#include "widgets/list_table.h"
#include "widgets/page_failures.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// The values are column numbers and must follow the order of the headings given to the models in
// the constructor.
enum ProductColumn { ProductName, ProductCode, ProductStock, ProductArrival };
enum MovementColumn { MovementType, MovementProduct, MovementTime, MovementQuantity };

// The keys of the tabs' titles, and of the texts of their empty lists (the product list shows an empty table).
const char* const kTabKeys[] = {"stock_all", "stock_low", "stock_movements"};
// A null key means that no label is made for that tab, so its entry in `emptyTexts_` stays null as
// well.
const char* const kEmptyKeys[] = {nullptr, "stock_low", "no_movements"};

QVariant bold() {
  QFont font;
  font.setBold(true);
  return font;
}

}  // namespace

StockPage::StockPage(StockController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(0);
  auto* tabColumn = new QVBoxLayout;
  tabColumn->setSpacing(4);
  for (int tab = 0; tab < 3; ++tab) {
    tabs_[tab] = new QPushButton(this);
    tabs_[tab]->setFixedWidth(140);
    tabs_[tab]->setCheckable(true);
    tabs_[tab]->setProperty("variant", "text");
    connect(tabs_[tab], &QPushButton::clicked, this, [this, tab] { select(tab); });
    tabColumn->addWidget(tabs_[tab]);
  }
  tabColumn->addStretch(1);
  layout->addLayout(tabColumn);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::divider.name()));
  layout->addSpacing(8);
  layout->addWidget(divider);
  layout->addSpacing(8);

  // The callbacks read the controller at the time they are called, so a replaced list needs no new
  // model, only a reload.
  models_[0] = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Produit"), QStringLiteral("Code"), QStringLiteral("Stock"), QString()},
      [this] { return int(controller_.products().size()); },
      [this](int row, int column, int role) { return productCell(row, column, role); });
  models_[1] = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Produit"), QStringLiteral("Stock")}, [this] { return int(controller_.lowStock().size()); },
      [this](int row, int column, int role) { return lowCell(row, column, role); });
  models_[2] = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Type"), QStringLiteral("Produit"), QStringLiteral("Date"), QStringLiteral("Quantité")},
      [this] { return int(controller_.movements().size()); },
      [this](int row, int column, int role) { return movementCell(row, column, role); });
  // Made before the loop because `panel()` reads its count.
  panels_ = new QStackedWidget(this);
  for (int tab = 0; tab < 3; ++tab) {
    if (kEmptyKeys[tab]) {
      emptyTexts_[tab] = new QLabel(this);
      emptyTexts_[tab]->setAlignment(Qt::AlignCenter);
      emptyTexts_[tab]->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    }
    panels_->addWidget(panel(models_[tab].get(), emptyTexts_[tab]));
  }
  layout->addWidget(panels_, 1);

  connect(&controller_, &StockController::changed, this, &StockPage::render);
  sayFailuresOf(controller_, this);
  select(0);
  // Sets the texts for the first time and, through `render()`, shows what the controller already
  // holds: a `changed` emitted before the connection above was not heard.
  retranslate();
}

void StockPage::changeEvent(QEvent* event) {
  // Qt sends this event to widgets when a translator is installed or removed, so an open page
  // changes language without being rebuilt.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void StockPage::retranslate() {
  for (int tab = 0; tab < 3; ++tab) {
    tabs_[tab]->setText(translated(QString::fromLatin1(kTabKeys[tab])));
    tabs_[tab]->setAccessibleName(tabs_[tab]->text());
    if (kEmptyKeys[tab]) emptyTexts_[tab]->setText(translated(QString::fromLatin1(kEmptyKeys[tab])));
  }
  // The lists' cells look texts up too.
  render();
}

QWidget* StockPage::panel(FunctionTableModel* model, QLabel* empty) {
  auto* table = new ListTable(this);
  table->setModel(model);
  auto* body = new ListBody(empty, table, this);
  // The caller adds the panel to the stack only after this returns, so the count is still the
  // number of this tab: 0, then 1, then 2.
  bodies_[panels_->count()] = body;
  // Only product rows open an arrival. `openArrival()` takes the row as an index into
  // `products()`, which the rows of the other two lists are not.
  if (model == models_[0].get()) {
    connect(table, &ListTable::opened, this, &StockPage::openArrival);
    // The stock figure is a small badge on a tint of its colour, as wide as the figure.
    table->setItemDelegateForColumn(
        ProductStock, new ChipDelegate(
                          [](const QModelIndex& index) {
                            // The figure and its colour both come from `productCell()`, through
                            // the display and foreground roles, so the badge follows the low-stock
                            // marking without a rule of its own.
                            return ChipDelegate::Chip{.text = index.data().toString(),
                                                      .colour = index.data(Qt::ForegroundRole).value<QColor>()};
                          },
                          QString(), table));
  }
  return body;
}

void StockPage::select(int tab) {
  panels_->setCurrentIndex(tab);
  // The accent bar stands on the side where the lines start; the text alignment already follows
  // the direction of the screen, the border does not.
  const QString leading = layoutDirection() == Qt::RightToLeft ? QStringLiteral("right") : QStringLiteral("left");
  for (int each = 0; each < 3; ++each) {
    const bool chosen = each == tab;
    // Set on all three, because a click on a checkable button toggles it by itself: clicking the
    // chosen tab again would otherwise leave it unchecked.
    tabs_[each]->setChecked(chosen);
    // The chosen tab has a 3 px bar and 10 px of padding, the others 13 px of padding, so the text
    // starts at the same place and does not jump when the choice changes.
    tabs_[each]->setStyleSheet(
        chosen ? QStringLiteral("QPushButton { color: %1; font-weight: 600; background: %2; border: none; "
                                "border-%3: 3px solid %1; text-align: left; padding: 10px; }")
                     .arg(AppColors::primary.name(), AppColors::primaryContainer.name(QColor::HexArgb), leading)
               : QStringLiteral("QPushButton { color: %1; border: none; text-align: left; padding: 10px 13px; }")
                     .arg(AppColors::secondaryText.name()));
  }
}

void StockPage::render() {
  const std::size_t sizes[] = {controller_.products().size(), controller_.lowStock().size(), controller_.movements().size()};
  // The first two tabs share one failure because the low products are picked from the same read as
  // the full list.
  const std::optional<QString>* failures[] = {&controller_.stockLoadError(), &controller_.stockLoadError(),
                                              &controller_.movementLoadError()};
  for (int tab = 0; tab < 3; ++tab) {
    // Hidden tabs are reloaded too, so `select()` only has to switch the panel.
    models_[tab]->reload();
    bodies_[tab]->showState(false, sizes[tab] == 0, *failures[tab]);
  }
}

void StockPage::openArrival(int row) {
  // Guards the index below against a row that the current list does not have.
  if (row < 0 || std::size_t(row) >= controller_.products().size()) return;
  ArrivalDialog dialog(controller_, controller_.products()[std::size_t(row)], this);
  // Returns once the dialog is closed, and the dialog is destroyed at the end of this method. A
  // write still running then finds its receiver gone but reloads the lists all the same.
  dialog.exec();
}

QVariant StockPage::productCell(int row, int column, int role) const {
  // `at()` throws for a row outside the list where `[]` would read past its end.
  const Product& product = controller_.products().at(std::size_t(row));
  // Worked out for this product on each call. With an alert level of 4, a stock of 3 gets the
  // warning icon and a figure in the error colour; a stock of 4 gets the success look.
  const bool low = controller_.isLow(product);
  const QColor tone = low ? AppColors::error : AppColors::success;
  switch (role) {
    case Qt::DisplayRole:
      if (column == ProductName) return product.name;
      if (column == ProductCode) return QStringLiteral("Code: ") + product.sku.value_or(QStringLiteral("-"));
      if (column == ProductStock) return QString::number(product.warehouseStock);
      if (column == ProductArrival) return translated(QStringLiteral("Arrivage"));
      return {};
    case Qt::DecorationRole:
      if (column == ProductName) {
        return low ? AppIcon::icon(QStringLiteral("error_outline"), AppColors::warning, 20)
                   : AppIcon::icon(QStringLiteral("inventory_2"), AppColors::success, 20);
      }
      if (column == ProductArrival) return AppIcon::icon(QStringLiteral("add_circle"), AppColors::success, 20);
      return {};
    case Qt::ForegroundRole:
      if (column == ProductStock) return tone;
      if (column == ProductArrival) return AppColors::success;
      return {};
    case Qt::FontRole:
      return column == ProductStock ? bold() : QVariant();
    default:
      // An empty value leaves the role to the view's default.
      return {};
  }
}

QVariant StockPage::lowCell(int row, int column, int role) const {
  // The row counts within the low products, so the same number usually means another product than
  // in the full list.
  const Product& product = controller_.lowStock().at(std::size_t(row));
  if (role == Qt::DisplayRole) return column == 0 ? product.name : QString::number(product.warehouseStock);
  // No check is needed for the colour: a product is in this list only because it is low.
  if (column == 1 && role == Qt::ForegroundRole) return AppColors::error;
  if (column == 1 && role == Qt::FontRole) return bold();
  return {};
}

// The type decides the label and the icon, while the sign of the quantity alone decides the
// colour.
QVariant StockPage::movementCell(int row, int column, int role) const {
  const StockMovement& movement = controller_.movements().at(std::size_t(row));
  const bool taken = movement.type == QLatin1String("return");
  const bool arrival = movement.type == QLatin1String("arrival");
  const bool added = movement.quantity > 0;
  switch (role) {
    case Qt::DisplayRole:
      if (column == MovementType) {
        if (arrival) return translated(QStringLiteral("Arrivage"));
        if (taken) return QStringLiteral("Retour");
        if (movement.type == QLatin1String("adjustment")) return QStringLiteral("Ajustement");
        // A type without a label here is shown as it is stored, and gets the same icon as an
        // adjustment.
        return movement.type;
      }
      if (column == MovementProduct) return movement.productId.value_or(QString());
      if (column == MovementTime) return movement.createdAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      // Only the plus has to be added, since a negative number brings its own sign: 12 gives "+12"
      // and -3 gives "-3".
      if (column == MovementQuantity) return (added ? QStringLiteral("+") : QString()) + QString::number(movement.quantity);
      return {};
    case Qt::DecorationRole:
      if (column != MovementType) return {};
      if (taken) return AppIcon::icon(QStringLiteral("replay"), AppColors::warning, 20);
      if (arrival) return AppIcon::icon(QStringLiteral("add_circle"), AppColors::success, 20);
      return AppIcon::icon(QStringLiteral("edit"), AppColors::info, 20);
    case Qt::ForegroundRole:
      if (column != MovementQuantity) return {};
      return added ? AppColors::success : AppColors::error;
    case Qt::FontRole:
      return column == MovementQuantity ? bold() : QVariant();
    default:
      return {};
  }
}

// Defined here because destroying the `unique_ptr` members needs the full `FunctionTableModel`,
// which the header only declares.
StockPage::~StockPage() = default;

}  // namespace zivora::app
