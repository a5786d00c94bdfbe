/*
 * Shows the restaurant floor in four tabs: the room with its tiles, then the lists of tables,
 * extras and kitchen stations. The controller holds the data; the list models read its floor on
 * each call, and its changed signal leads to render(), which reloads them and rebuilds the tiles.
 * Touching a tile or a waiting bill goes out through the openAtTill callback, while edits open a
 * dialog whose write goes back to the controller.
 */
#include "modules/tables/views/tables_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/pos/controllers/table_caption.h"
#include "modules/tables/controllers/tables_controller.h"
#include "modules/tables/views/editor_dialog.h"
#include "modules/tables/views/kitchen_printer_dialog.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/digits_filter.h"
#include "widgets/function_table_model.h"
#include "widgets/list_body.h"
#include "widgets/list_table.h"
#include "widgets/named_buttons.h"
#include "widgets/page_failures.h"
#include "widgets/page_heading.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/table_tile.h"

namespace zivora::app {

namespace {

constexpr int kTilesPerRow = 6;
constexpr int kChipsPerRow = 4;
constexpr int kExtraCardWidth = 200;
// The values are positions in the station list's row actions, Modifier 0 and Supprimer 1, so both
// orders must change together.
enum StationAction { EditStation, DeleteStation };

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.1);
  label->setFont(bold);
  return label;
}

QLabel* hint(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  return label;
}

QPushButton* textButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(text);
  return button;
}

// A price of zero or less reads "Offert"; anything above is shown with a plus sign, in whole
// dinars.
QString extraPrice(const ProductExtra& extra) {
  return extra.price > 0 ? QStringLiteral("+") + formatWholeDinars(extra.price) : QStringLiteral("Offert");
}

// The value stays text: the controller receives what was typed, which may be empty, and the page
// itself converts nothing.
QLineEdit* wholeNumberField(const QString& text, QWidget* parent) {
  auto* field = new QLineEdit(text, parent);
  field->setValidator(new DigitsFilter(field));
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  return field;
}

}  // namespace

// Builds every widget once; later changes pass through render(). The controller is kept by
// reference and must outlive the page's use of it, and the clock is a parameter so that the owner
// decides what "now" is for the ages of the bills.
TablesPage::TablesPage(TablesController& controller, OpenAtTill openAtTill, Clock clock, QWidget* parent)
    : QWidget(parent), controller_(controller), openAtTill_(std::move(openAtTill)), clock_(std::move(clock)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PageHeading(QStringLiteral("table_restaurant_outlined"), QStringLiteral("Tables"), this));
  // render() picks its pages by number, so the order of adding counts: the spinner is 0, the tabs
  // are 1.
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_, 1);
  auto* waiting = new QWidget(stack_);
  auto* waitingLayout = new QVBoxLayout(waiting);
  waitingLayout->addWidget(new BusySpinner(36, 3, AppColors::primary, waiting), 0, Qt::AlignCenter);
  stack_->addWidget(waiting);
  tabs_ = new QTabWidget(stack_);
  stack_->addWidget(tabs_);

  // The floor: its tiles, or a way to create the first tables.
  auto* tiles = new QWidget(tabs_);
  floorLayout_ = new QVBoxLayout(tiles);
  floorLayout_->setContentsMargins(0, 0, 0, 0);
  auto* none = new QWidget(tabs_);
  auto* noneLayout = new QVBoxLayout(none);
  noneLayout->addStretch(1);
  auto* icon = new QLabel(none);
  icon->setPixmap(
      AppIcon::pixmap(QStringLiteral("table_restaurant_outlined"), AppColors::mutedText, 64, devicePixelRatioF()));
  noneLayout->addWidget(icon, 0, Qt::AlignCenter);
  noneLayout->addWidget(new QLabel(QStringLiteral("Créez vos tables pour suivre la salle."), none), 0, Qt::AlignCenter);
  auto* create = textButton(QStringLiteral("Créer mes tables"), none);
  connect(create, &QPushButton::clicked, this, &TablesPage::createMany);
  noneLayout->addWidget(create, 0, Qt::AlignCenter);
  noneLayout->addStretch(1);
  floor_ = new ListBody(none, tiles, tabs_);
  // Has to be the first tab, as render() writes its title, with the occupied count, at index 0.
  tabs_->addTab(floor_, QString());

  // Tables.
  tablesModel_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Table"), QStringLiteral("Salle"), QStringLiteral("Places"), QStringLiteral("Actions")},
      [this] { return int(controller_.floor().tables.size()); },
      [this](int row, int column, int role) -> QVariant {
        // The last column returns nothing because the delegate set on it draws its button.
        if (role != Qt::DisplayRole) return {};
        const DiningTable& table = controller_.floor().tables.at(size_t(row));
        if (column == 0) return table.name;
        // A table without an area is listed under "Salle", the same word its group heading uses on
        // the floor.
        if (column == 1) return table.area.value_or(QStringLiteral("Salle"));
        if (column == 2) return QStringLiteral("%1 places").arg(table.seats);
        return {};
      });
  auto* tablesList = new ListTable(this);
  tablesList->setModel(tablesModel_.get());
  auto* editTableAction = new RowActionsDelegate(
      {{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText}}, [](int, int) { return true; },
      this);
  tablesList->setItemDelegateForColumn(3, editTableAction);
  // Shared by the edit button and by opening a row. Passing the table as an optional makes a copy,
  // so the dialog does not depend on the controller's vector staying as it is.
  const auto editTableRow = [this](int row) { editTable(controller_.floor().tables.at(size_t(row))); };
  connect(editTableAction, &RowActionsDelegate::triggered, this, [editTableRow](int row, int) { editTableRow(row); });
  connect(tablesList, &ListTable::opened, this, editTableRow);
  auto* createSeveral = textButton(QStringLiteral("Créer plusieurs tables"), this);
  createSeveral->setProperty("variant", QStringLiteral("outlined"));
  connect(createSeveral, &QPushButton::clicked, this, &TablesPage::createMany);
  tabs_->addTab(managementTab({}, QStringLiteral("Nouvelle table"), [this] { editTable(std::nullopt); }, tablesList,
                              createSeveral),
                QStringLiteral("Tables"));

  // Extras: cards of one width, as many to a row as fit.
  extrasModel_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Supplément")}, [this] { return int(controller_.floor().extras.size()); },
      [this](int row, int, int role) -> QVariant {
        const ProductExtra& extra = controller_.floor().extras.at(size_t(row));
        if (role == Qt::DisplayRole) return isolated(extra.name) + QLatin1Char('\n') + extraPrice(extra);
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
      });
  auto* extrasList = new QListView(this);
  extrasList->setModel(extrasModel_.get());
  extrasList->setViewMode(QListView::IconMode);
  extrasList->setWrapping(true);
  extrasList->setResizeMode(QListView::Adjust);
  extrasList->setMovement(QListView::Static);
  extrasList->setUniformItemSizes(true);
  // Each cell is 208 by 64 pixels, the card width plus 8. A view 1000 pixels wide thus takes four
  // cards to a row, and the Adjust mode lays them out again on resizing.
  extrasList->setGridSize(QSize(kExtraCardWidth + 8, 64));
  extrasList->setSpacing(4);
  connect(extrasList, &QListView::clicked, this,
          [this](const QModelIndex& index) { editExtra(controller_.floor().extras.at(size_t(index.row()))); });
  tabs_->addTab(managementTab(QStringLiteral("Les suppléments sont proposés à la caisse pour les produits où « Accepte des "
                                             "suppléments » est coché. Les ingrédients à retirer se règlent dans la fiche "
                                             "du produit."),
                              QStringLiteral("Nouveau supplément"), [this] { editExtra(std::nullopt); }, extrasList),
                QStringLiteral("Suppléments"));

  // Kitchen and bar stations.
  stationsModel_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Poste"), QStringLiteral("Imprimante"), QStringLiteral("Actions")},
      [this] { return int(controller_.floor().stations.size()); },
      [this](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole) return {};
        const KitchenPrinter& station = controller_.floor().stations.at(size_t(row));
        if (column == 0) return station.name;
        if (column == 1) return station.printerName + QStringLiteral(" · ") + controller_.categoriesLabel(station);
        return {};
      });
  auto* stationsList = new ListTable(this);
  stationsList->setModel(stationsModel_.get());
  auto* stationActions = new RowActionsDelegate(
      {{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText},
       {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
      [](int, int) { return true; }, this);
  stationsList->setItemDelegateForColumn(2, stationActions);
  connect(stationActions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    // Copied rather than referenced, since the action may lead the controller to replace its floor
    // while the station is still in use.
    const KitchenPrinter station = controller_.floor().stations.at(size_t(row));
    if (action == EditStation) editStation(station);
    if (action == DeleteStation) controller_.deleteStation(station.id, [](const std::optional<QString>&) {});
  });
  connect(stationsList, &ListTable::opened, this,
          [this](int row) { editStation(controller_.floor().stations.at(size_t(row))); });
  tabs_->addTab(managementTab(QStringLiteral("Chaque imprimante reçoit les articles des catégories choisies (ex. Cuisine "
                                             ": plats, Bar : boissons). Une imprimante sans catégorie reçoit tout le "
                                             "reste. Les tickets partent à l’envoi en cuisine ou à l’encaissement."),
                              QStringLiteral("Ajouter une imprimante"), [this] { editStation(std::nullopt); },
                              stationsList),
                QStringLiteral("Imprimantes cuisine / bar"));

  // Connected before load(), so that a change announced during the call is not missed. The
  // render() in between gives the page a proper state, tab title included, before any data has
  // come.
  connect(&controller_, &TablesController::changed, this, &TablesPage::render);
  sayFailuresOf(controller_, this);
  render();
  controller_.load();
}

// Lays out a management tab: a top line with the hint, the optional extra button and the add
// button, and the list taking the remaining height. The layouts make the passed widgets children
// of the tab, so whatever parent they were created with no longer matters.
QWidget* TablesPage::managementTab(const QString& hintText, const QString& button, std::function<void()> add,
                                   QWidget* list, QWidget* extraButton) {
  auto* tab = new QWidget(tabs_);
  auto* layout = new QVBoxLayout(tab);
  auto* top = new QHBoxLayout;
  // The hint or, without one, an empty stretch takes the spare width and keeps the buttons at the
  // right edge.
  if (!hintText.isEmpty()) top->addWidget(hint(hintText, tab), 1);
  else top->addStretch(1);
  if (extraButton) top->addWidget(extraButton);
  auto* adding = textButton(button, tab);
  connect(adding, &QPushButton::clicked, this, std::move(add));
  top->addWidget(adding);
  layout->addLayout(top);
  layout->addWidget(list, 1);
  return tab;
}

// Runs on each change the controller announces and redraws everything, whatever changed. With 3 of
// 12 tables occupied the first tab reads "Salle (3/12 occupées)".
void TablesPage::render() {
  stack_->setCurrentIndex(controller_.loading() ? 0 : 1);
  tabs_->setTabText(0, QStringLiteral("Salle (%1/%2 occupées)")
                           .arg(controller_.occupiedCount())
                           .arg(controller_.floor().tables.size()));
  // The models hold no rows of their own, so the views learn of added or removed rows through
  // these reloads.
  tablesModel_->reload();
  extrasModel_->reload();
  stationsModel_->reload();
  renderFloor();
}

// Throws the previous tiles away and builds the floor anew, which also brings the age of each bill
// up to date. Nothing here runs on a timer: the ages move on at the next render().
void TablesPage::renderFloor() {
  // takeAt() hands over the layout item but deleting that item leaves its widget alive, so both
  // are deleted. The widget is the scroll area, and its tiles go with it.
  while (QLayoutItem* item = floorLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const TablesController::Floor& floor = controller_.floor();
  const std::vector<TabView> waiting = controller_.waitingTabs();
  // Bills waiting without a table are enough to show the floor, even when no table has been
  // created yet.
  const bool empty = floor.tables.empty() && waiting.empty();
  floor_->showState(false, empty, controller_.loadError());
  if (empty) return;
  auto* scroll = new QScrollArea(floorLayout_->parentWidget());
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);
  auto* top = new QHBoxLayout;
  top->addWidget(hint(QStringLiteral("Touchez une table libre pour prendre la commande, une table occupée pour reprendre "
                                     "sa note."),
                      content),
                 1);
  QToolButton* refresh = iconButton(QStringLiteral("refresh"), QStringLiteral("Actualiser"), content);
  connect(refresh, &QToolButton::clicked, &controller_, &TablesController::load);
  top->addWidget(refresh);
  layout->addLayout(top);

  // Read once, so that all the tiles of one drawing measure their ages against the same moment.
  const QDateTime now = clock_();
  const std::vector<TablesController::Group> groups = controller_.groups();
  for (const TablesController::Group& group : groups) {
    // The heading is left out only when a single group without an area holds all the tables. As
    // soon as a "Terrasse" exists beside it, both get one, and the group without an area is called
    // "Salle".
    if (groups.size() > 1 || group.area) layout->addWidget(heading(group.area.value_or(QStringLiteral("Salle")), content));
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < group.tables.size(); ++i) {
      const DiningTable& table = group.tables[i];
      const std::optional<TabView> tab = controller_.tabOf(table);
      auto* tile = new TableTile(table.name, tableCaption(table, tab, now), tab.has_value(), content);
      // The table is copied, but its bill is looked up again at the touch, so the till gets the
      // one the controller knows then, or none for a free table.
      connect(tile, &TableTile::clicked, this, [this, table] { openAtTill_(controller_.tabOf(table), table); });
      // Six to a row: the eighth tile, i = 7, goes to row 1, column 1.
      grid->addWidget(tile, int(i) / kTilesPerRow, int(i) % kTilesPerRow);
    }
    // All six columns share the width equally even when some are empty, so an area with two tables
    // gets tiles as wide as those of a full row.
    for (int column = 0; column < kTilesPerRow; ++column) grid->setColumnStretch(column, 1);
    layout->addLayout(grid);
  }
  if (!waiting.empty()) {
    layout->addWidget(heading(QStringLiteral("À emporter en attente"), content));
    auto* chips = new QGridLayout;
    for (size_t i = 0; i < waiting.size(); ++i) {
      const TabView& tab = waiting[i];
      auto* chip = textButton(isolated(tab.title()) + QStringLiteral(" · ") + formatWholeDinars(tab.total()), content);
      chip->setProperty("variant", QStringLiteral("outlined"));
      // These bills have no table to hand over. The bill is captured by value because the vector
      // it comes from ends with this method.
      connect(chip, &QPushButton::clicked, this, [this, tab] { openAtTill_(tab, std::nullopt); });
      chips->addWidget(chip, int(i) / kChipsPerRow, int(i) % kChipsPerRow);
    }
    layout->addLayout(chips);
  }
  // Takes the leftover height, so a short floor stays at the top instead of spreading out.
  layout->addStretch(1);
  // Done last, since QScrollArea needs the content to have its layout before it receives it.
  scroll->setWidget(content);
  floorLayout_->addWidget(scroll);
}

// Asks for a number, 10 to begin with, and an optional area that applies to the whole batch. Both
// go to the controller as typed, and a refusal comes back through done and appears in the dialog.
void TablesPage::createMany() {
  auto* dialog = new EditorDialog(QStringLiteral("Créer plusieurs tables"), QStringLiteral("Créer"), this);
  QLineEdit* count =
      dialog->addField(QStringLiteral("Combien de tables ?"), wholeNumberField(QStringLiteral("10"), dialog));
  QLineEdit* area = dialog->addField(QStringLiteral("Salle / zone (facultatif)"), new QLineEdit(dialog));
  // The raw field pointers are valid here because the write lives in a connection of the dialog
  // that owns the fields. The texts are read when the button is clicked.
  dialog->onSave([this, count, area](TablesController::Done done) {
    controller_.createMany(count->text(), area->text(), std::move(done));
  });
  // Returns at once, unlike exec(); the page keeps receiving changes and may redraw while the
  // dialog is up. Focus is set after the dialog is shown.
  dialog->open();
  count->setFocus();
}

// Serves both cases: without a table the form starts with the name the controller suggests and 4
// seats, otherwise with the table's own values.
void TablesPage::editTable(const std::optional<DiningTable>& table) {
  auto* dialog = new EditorDialog(table ? QStringLiteral("Modifier ") + table->name : QStringLiteral("Nouvelle table"),
                                  QStringLiteral("Enregistrer"), this);
  QLineEdit* name =
      dialog->addField(QStringLiteral("Nom"), new QLineEdit(table ? table->name : controller_.nextTableName(), dialog));
  name->setPlaceholderText(QStringLiteral("Table 5, Terrasse 2, Comptoir…"));
  QLineEdit* area = dialog->addField(QStringLiteral("Salle / zone (facultatif)"),
                                     new QLineEdit(table ? table->area.value_or(QString()) : QString(), dialog));
  area->setPlaceholderText(QStringLiteral("Salle, Terrasse, Étage…"));
  QLineEdit* seats = dialog->addField(QStringLiteral("Nombre de places"),
                                      wholeNumberField(QString::number(table ? table->seats : 4), dialog));
  // The table is captured by value, as the caller's optional is gone by the time the user saves;
  // the controller tells a new table from a changed one by whether it is set.
  dialog->onSave([this, table, name, area, seats](TablesController::Done done) {
    controller_.saveTable(table, name->text(), area->text(), seats->text(), std::move(done));
  });
  // A table not yet stored has no id to delete, so the remove button is added only when editing.
  if (table) {
    dialog->onRemove([this, id = table->id](TablesController::Done done) { controller_.deleteTable(id, std::move(done)); });
  }
  dialog->open();
  name->setFocus();
}

// Follows the same pattern as editTable(). The price is filled in through the controller's
// priceText() and handed back as text, and a new extra starts with an empty one, which the note
// under the field describes as free.
void TablesPage::editExtra(const std::optional<ProductExtra>& extra) {
  auto* dialog = new EditorDialog(extra ? QStringLiteral("Modifier ") + extra->name : QStringLiteral("Nouveau supplément"),
                                  QStringLiteral("Enregistrer"), this);
  QLineEdit* name = dialog->addField(QStringLiteral("Nom"), new QLineEdit(extra ? extra->name : QString(), dialog));
  name->setPlaceholderText(QStringLiteral("Fromage, Chantilly, Œuf…"));
  AmountField* price = dialog->addField(
      QStringLiteral("Prix"), new AmountField(extra ? TablesController::priceText(extra->price) : QString(), dialog),
      QStringLiteral("Laissez vide si offert"));
  dialog->onSave([this, extra, name, price](TablesController::Done done) {
    controller_.saveExtra(extra, name->text(), price->text(), std::move(done));
  });
  if (extra) {
    dialog->onRemove([this, id = extra->id](TablesController::Done done) { controller_.deleteExtra(id, std::move(done)); });
  }
  dialog->open();
  name->setFocus();
}

// The dialog belongs to the page and also deletes itself on closing, so no pointer to it is kept.
// The station is copied into its save handler, so the argument need not outlive this call.
void TablesPage::editStation(const std::optional<KitchenPrinter>& station) {
  (new KitchenPrinterDialog(controller_, station, this))->open();
}

// Defined here, where FunctionTableModel is a complete type, as the unique_ptr members need for
// deleting their models. The models go before the list views, which are children of the page; Qt's
// views let go of a model when it is destroyed.
TablesPage::~TablesPage() = default;

}  // namespace zivora::app
