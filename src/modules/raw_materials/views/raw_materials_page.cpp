/*
 * Builds the raw materials screen and paints it from the controller. The constructor lays out the
 * widgets, connects `changed` to `render()`, paints once and then asks the controller to load. The
 * three tables pull their cells through callbacks that look the row up in the controller's lists
 * at the moment of asking, so a repaint comes down to refreshing the figures and reloading the
 * models. Clicks open modal dialogs that are given the same controller, and their results come
 * back through `changed`. A row number is therefore only good for the list as it stands when it is
 * used.
 */
#include "modules/raw_materials/views/raw_materials_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "widgets/stat_card.h"
#include "modules/raw_materials/controllers/material_amount.h"
#include "modules/raw_materials/controllers/raw_materials_controller.h"
#include "modules/raw_materials/views/count_dialog.h"
#include "modules/raw_materials/views/material_dialog.h"
#include "modules/raw_materials/views/recipe_dialog.h"
#include "modules/raw_materials/views/slip_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/function_table_model.h"
#include "widgets/gauge_delegate.h"
#include "widgets/list_body.h"
#include "widgets/list_table.h"
#include "widgets/page_failures.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// How full a material's gauge is: its stock against three times its alert threshold, full without a threshold.
double gaugeLevel(const RawMaterial& material) {
  // Stock at the threshold fills a third of the gauge. With a threshold of 10, a stock of 15 gives
  // 15 / 30 = 0.5, a stock of 30 or more gives 1 and a negative stock gives 0. The test for a
  // threshold above 0 also keeps the division from dividing by zero.
  return material.alertThreshold > 0 ? std::clamp(material.stock / (3 * material.alertThreshold), 0.0, 1.0) : 1.0;
}

// The order must match the headings given to the model in `materialsTab()`, since these values are
// used as column numbers.
enum MaterialColumn { MaterialName, MaterialCost, MaterialStock, MaterialGauge, MaterialAlert, MaterialActions };
// The order must match the list of actions handed to the delegate in `materialsTab()`, which
// reports a click by its position in that list.
enum MaterialAction { Count, Edit, Deactivate, Reactivate };
// Same order as the headings in `slipsTab()`.
enum SlipColumn { SlipReference, SlipTitle, SlipLines, SlipValue };
// Same order as the headings in `recipesTab()`; the last column has an empty heading and holds the
// call to edit or create.
enum RecipeColumn { RecipeProduct, RecipeLines, RecipeCost, RecipeMargin, RecipeOpen };

// Wraps because the texts for empty lists are whole sentences that would otherwise force a wide
// page.
QLabel* emptyText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  return label;
}

// Hands the table back through `table` as well, because the caller may still have to set delegates
// on it, while the returned body is what goes into the layout.
ListBody* tableOrEmpty(QAbstractItemModel* model, const QString& empty, ListTable** table, QWidget* parent) {
  *table = new ListTable(parent);
  (*table)->setModel(model);
  return new ListBody(emptyText(empty, parent), *table, parent);
}

// Any type other than "in" and "out" takes the error colour, "return" among them.
QColor slipColour(const QString& type) {
  if (type == QLatin1String("in")) return AppColors::success;
  if (type == QLatin1String("out")) return AppColors::warning;
  return AppColors::error;
}

}  // namespace

// The stack gets the progress bar first and the content second, and `render()` picks between them
// by the indexes 0 and 1, so the order of the two `addWidget` calls matters.
RawMaterialsPage::RawMaterialsPage(RawMaterialsController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 16, 16, 16);
  body_ = new QStackedWidget(this);
  auto* progress = new QProgressBar(body_);
  // A range from 0 to 0 makes Qt draw a busy indicator instead of a percentage.
  progress->setRange(0, 0);
  body_->addWidget(progress);
  auto* content = new QWidget(body_);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* figures = new QHBoxLayout;
  followed_ = new StatCard(QStringLiteral("Articles suivis"), QStringLiteral("inventory_2"), AppColors::primary, content);
  // The red and the green card carry the same title and sit side by side in the row; `render()`
  // shows one and hides the other, so the user sees a single figure that changes colour and icon.
  lowRed_ = new StatCard(QStringLiteral("Sous le seuil d’alerte"), QStringLiteral("error_outline"), AppColors::error, content);
  lowGreen_ = new StatCard(QStringLiteral("Sous le seuil d’alerte"), QStringLiteral("check_circle"), AppColors::success, content);
  value_ = new StatCard(QStringLiteral("Valeur du stock"), QStringLiteral("account_balance_wallet_outlined"), AppColors::info, content);
  withRecipe_ = new StatCard(QStringLiteral("Produits avec recette"), QStringLiteral("science_outlined"), AppColors::accent, content);
  for (StatCard* card : {followed_, lowRed_, lowGreen_, value_, withRecipe_}) figures->addWidget(card, 1);
  layout->addLayout(figures);

  banner_ = new QFrame(content);
  // The style below selects by this name, so the background and the rounded corners stay on the
  // frame and do not spread to the label and the button inside it.
  banner_->setObjectName(QStringLiteral("buyingBanner"));
  banner_->setStyleSheet(QStringLiteral("#buyingBanner { background: %1; border-radius: 8px; }")
                             .arg(AppColors::warning.lighter(170).name()));
  auto* bannerLayout = new QHBoxLayout(banner_);
  bannerText_ = new QLabel(banner_);
  bannerText_->setWordWrap(true);
  bannerLayout->addWidget(bannerText_, 1);
  auto* buy = new QPushButton(QStringLiteral("Bon d’entrée"), banner_);
  buy->setAccessibleName(buy->text());
  connect(buy, &QPushButton::clicked, this, [this] { newSlip(QStringLiteral("in")); });
  bannerLayout->addWidget(buy);
  layout->addWidget(banner_);

  tabs_ = new QTabWidget(content);
  // The tab builders also create the search fields, the models and the list bodies that `render()`
  // uses, so they have to run before the first `render()`.
  tabs_->addTab(materialsTab(), QStringLiteral("Articles et stock"));
  tabs_->addTab(slipsTab(), QStringLiteral("Bons d’entrée / sortie / retour"));
  tabs_->addTab(recipesTab(), QStringLiteral("Recettes des produits"));
  layout->addWidget(tabs_, 1);
  body_->addWidget(content);
  outer->addWidget(body_);

  // Connected before `load()` so that no change announced during loading is missed.
  connect(&controller_, &RawMaterialsController::changed, this, &RawMaterialsPage::render);
  sayFailuresOf(controller_, this);
  // Paints the state the controller has now, so the page is already consistent while the load
  // requested next is under way.
  render();
  controller_.load();
}

QWidget* RawMaterialsPage::materialsTab() {
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  auto* tools = new QHBoxLayout;
  materialSearch_ = new QLineEdit(tab);
  materialSearch_->setPlaceholderText(QStringLiteral("Rechercher un article…"));
  materialSearch_->setAccessibleName(materialSearch_->placeholderText());
  tools->addWidget(materialSearch_, 1);
  auto* add = new QPushButton(QStringLiteral("Nouvel article"), tab);
  add->setAccessibleName(add->text());
  tools->addWidget(add);
  layout->addLayout(tools);
  // The model is given functions rather than data: the row count and each cell are read from the
  // controller on request, which is why `render()` has to call `reload()` after a change.
  materials_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Article"), QStringLiteral("Coût"), QStringLiteral("Stock"), QStringLiteral("Niveau"),
       QStringLiteral("Alerte"), QStringLiteral("Actions")},
      [this] { return int(controller_.shownMaterials().size()); },
      [this](int row, int column, int role) { return materialCell(row, column, role); });
  ListTable* table = nullptr;
  materialsBody_ = tableOrEmpty(
      materials_.get(), QStringLiteral("Aucun article. Ajoutez vos matières premières : farine, sucre, beurre, gobelets…"), &table, tab);
  auto* actions = new RowActionsDelegate(
      {{QStringLiteral("inventory_2"), QStringLiteral("Inventaire"), AppColors::info, true},
       {QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText},
       {QStringLiteral("visibility_off"), QStringLiteral("Désactiver"), AppColors::secondaryText},
       {QStringLiteral("visibility"), QStringLiteral("Réactiver"), AppColors::secondaryText}},
      [this](int row, int action) {
        // Decides which actions a row offers. Count and Edit apply to any row; of the other two,
        // just the one that would change the state fits. For an active row, Deactivate gives true
        // == true and is offered, while Reactivate gives true == false and is not.
        if (action != Deactivate && action != Reactivate) return true;
        const bool active = controller_.shownMaterials().at(std::size_t(row)).isActive;
        return active == (action == Deactivate);
      },
      this);
  table->setItemDelegateForColumn(MaterialActions, actions);
  table->setItemDelegateForColumn(MaterialGauge, new GaugeDelegate(table));
  // The row is looked up when the click arrives, in the same list that feeds the table, so the
  // action hits the material displayed on that row.
  connect(actions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    if (action == Count) count(row);
    if (action == Edit) editMaterial(row);
    if (action == Deactivate || action == Reactivate) {
      controller_.toggleActive(controller_.shownMaterials().at(std::size_t(row)),
                               [](const QString& failure) { showError(QStringLiteral("Matières premières"), failure); });
    }
  });
  layout->addWidget(materialsBody_, 1);
  connect(materialSearch_, &QLineEdit::textChanged, &controller_, &RawMaterialsController::setSearch);
  // -1 stands for no row and makes `editMaterial()` open an empty form.
  connect(add, &QPushButton::clicked, this, [this] { editMaterial(-1); });
  return tab;
}

// The three buttons differ only in the type they pass to `newSlip()`. The stretch before them
// pushes them to the far end of the row.
QWidget* RawMaterialsPage::slipsTab() {
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (const auto& [type, label] : {std::pair{"return", "Bon de retour"}, std::pair{"out", "Bon de sortie"},
                                    std::pair{"in", "Bon d’entrée"}}) {
    // The labels contain accents and a curly apostrophe, so they are read as UTF-8, while the type
    // codes are plain ASCII.
    auto* button = new QPushButton(QString::fromUtf8(label), tab);
    button->setAccessibleName(button->text());
    // The type is copied into the lambda as its own string, because the loop variable is gone by
    // the time the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, type = QString::fromLatin1(type)] { newSlip(type); });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  slips_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Référence"), QStringLiteral("Bon"), QStringLiteral("Articles"), QStringLiteral("Valeur")},
      [this] { return int(controller_.slips().size()); },
      [this](int row, int column, int role) { return slipCell(row, column, role); });
  ListTable* table = nullptr;
  slipsBody_ = tableOrEmpty(slips_.get(),
                            QStringLiteral("Aucun bon. Un bon d’entrée ajoute du stock (achat), un bon de sortie en retire "
                                           "(perte, usage), un bon de retour rend au fournisseur."),
                            &table, tab);
  layout->addWidget(slipsBody_, 1);
  return tab;
}

// This tab has a bare table without a text for the empty case, so `render()` has no list body to
// update for it.
QWidget* RawMaterialsPage::recipesTab() {
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  auto* tools = new QHBoxLayout;
  productSearch_ = new QLineEdit(tab);
  productSearch_->setPlaceholderText(QStringLiteral("Rechercher un produit…"));
  productSearch_->setAccessibleName(productSearch_->placeholderText());
  tools->addWidget(productSearch_, 1);
  auto* note = new QLabel(QStringLiteral("À chaque vente, la recette du produit est retirée du stock des matières premières."), tab);
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  tools->addWidget(note, 1);
  layout->addLayout(tools);
  recipes_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Produit"), QStringLiteral("Recette"), QStringLiteral("Coût"), QStringLiteral("Marge"), QString()},
      [this] { return int(controller_.shownProducts().size()); },
      [this](int row, int column, int role) { return recipeCell(row, column, role); });
  auto* table = new ListTable(tab);
  table->setModel(recipes_.get());
  // Opening a row edits its recipe; the last column merely words this as a change or a creation
  // and has no delegate of its own.
  connect(table, &ListTable::opened, this, &RawMaterialsPage::editRecipe);
  layout->addWidget(table, 1);
  connect(productSearch_, &QLineEdit::textChanged, &controller_, &RawMaterialsController::setSearch);
  return tab;
}

// Repaints everything from the controller, and runs for each `changed` signal as well as once at
// construction. It must not start anything that announces a change without end, or it would call
// itself again and again.
void RawMaterialsPage::render() {
  body_->setCurrentIndex(controller_.isLoading() ? 0 : 1);
  // One search text serves both tabs.
  for (QLineEdit* search : {materialSearch_, productSearch_}) {
    // `setText()` moves the cursor to the end, so the field being typed in is left alone when it
    // already holds the text. The other field does get the new text, and its `textChanged` passes
    // the controller the text it already has.
    if (search->text() != controller_.search()) search->setText(controller_.search());
  }
  const std::vector<RawMaterial> buying = controller_.buyingList();
  followed_->setValue(QString::number(controller_.activeMaterials().size()));
  // One list drives the cards and the banner, so they agree: with two materials to buy the red
  // card shows 2 and the banner names both, and with none the green card shows 0 and the banner is
  // hidden.
  lowRed_->setVisible(!buying.empty());
  lowGreen_->setVisible(buying.empty());
  lowRed_->setValue(QString::number(buying.size()));
  lowGreen_->setValue(QStringLiteral("0"));
  value_->setValue(formatWholeDinars(controller_.stockValue()));
  withRecipe_->setValue(QString::number(controller_.recipes().size()));
  QStringList toBuy;
  for (const RawMaterial& material : buying) {
    // The three values go in through one `arg()` call, which fills all places at once, so a name
    // that contains something like "%2" is not mistaken for a place to fill.
    toBuy << QStringLiteral("%1 (%2 %3)").arg(isolated(material.name), MaterialAmount::text(material.stock),
                                              isolated(material.unit));
  }
  bannerText_->setText(QStringLiteral("À racheter : ") + toBuy.join(QStringLiteral(", ")));
  banner_->setVisible(!buying.empty());
  materials_->reload();
  slips_->reload();
  recipes_->reload();
  // Emptiness is judged on the same list that feeds the rows, so the table and the text for an
  // empty list cannot contradict each other.
  materialsBody_->showState(false, controller_.shownMaterials().empty(), controller_.loadError());
  slipsBody_->showState(false, controller_.slips().empty(), controller_.loadError());
}

// Answers one role at a time: colours, outline and gauge fraction are settled first, and what is
// left after the display check is the text. Roles not handled here get an empty value, which
// leaves the view to its defaults.
QVariant RawMaterialsPage::materialCell(int row, int column, int role) const {
  const RawMaterial& material = controller_.shownMaterials().at(std::size_t(row));
  const bool low = RawMaterialsController::isLow(material);
  if (role == Qt::ForegroundRole) {
    // Comes before the low stock test, so a deactivated material stays muted even when its stock
    // is low.
    if (!material.isActive) return AppColors::mutedText;
    if (low && (column == MaterialStock || column == MaterialGauge)) return AppColors::error;
    // Wrapped in `QVariant` because both branches need one type; the empty one means the default
    // text colour.
    return column == MaterialGauge ? QVariant(AppColors::success) : QVariant();
  }
  if (role == ListTable::OutlineRole) return low ? QVariant(AppColors::error) : QVariant();
  // The delegate gets the fraction from 0 to 1, while the display text further down gives the same
  // level as a percentage.
  if (role == GaugeDelegate::FractionRole && column == MaterialGauge) return gaugeLevel(material);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case MaterialName:
      return material.name;
    case MaterialCost: {
      QString text = MaterialAmount::grouped(material.unitCost) +
                     QStringLiteral(" DA / ") + material.unit;
      const double used = controller_.consumed(material.id);
      // The recent use is added only when there is some, so an unused material shows just its cost
      // per unit.
      if (used > 0) text += QStringLiteral(" · %1 %2 consommés en 30 j").arg(MaterialAmount::text(used), material.unit);
      return text;
    }
    case MaterialStock:
      return MaterialAmount::text(material.stock) + QLatin1Char(' ') + material.unit;
    case MaterialGauge:
      // A level of 1/3 reads "33 %". The last percent sign has no digit after it, so `arg()`
      // leaves it in the text.
      return QStringLiteral("%1 %").arg(std::llround(gaugeLevel(material) * 100));
    case MaterialAlert:
      // A threshold of 0 means no alert, so the cell stays blank instead of announcing an alert at
      // 0.
      return material.alertThreshold > 0
                 ? QStringLiteral("Alerte à %1 %2").arg(MaterialAmount::text(material.alertThreshold), material.unit)
                 : QString();
    default:
      return {};
  }
}

QVariant RawMaterialsPage::slipCell(int row, int column, int role) const {
  const SlipView& view = controller_.slips().at(std::size_t(row));
  if (role == Qt::ForegroundRole && column == SlipReference) return slipColour(view.slip.type);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case SlipReference:
      return view.slip.reference;
    case SlipTitle: {
      // The stored time is converted to the local zone, and the French locale is named outright so
      // that the month does not follow the system language.
      QString title = RawMaterialRepository::slipLabel(view.slip.type) + QStringLiteral(" · ") +
                      QLocale(QLocale::French).toString(view.slip.createdAt.toLocalTime(), QStringLiteral("d MMM yyyy · HH:mm"));
      // Author and notes are optional and each brings its own separator, so a missing one leaves
      // no stray dot or dash.
      if (view.slip.createdBy) title += QStringLiteral(" · ") + isolated(*view.slip.createdBy);
      if (view.slip.notes) title += QStringLiteral(" — ") + isolated(*view.slip.notes);
      return title;
    }
    case SlipLines: {
      QStringList lines;
      for (const MaterialMovement& movement : view.movements) {
        const auto material = controller_.material(movement.materialId);
        // The sign is dropped because the slip's type already tells the direction: a movement of
        // -2.5 reads 2.5. A material the controller cannot find keeps its quantity and appears as
        // "?" without a unit.
        lines << QStringLiteral("%1 %2 %3").arg(MaterialAmount::text(std::abs(movement.quantity)),
                                                 isolated(material ? material->unit : QString()),
                                                 isolated(material ? material->name : QStringLiteral("?")));
      }
      return lines.join(QStringLiteral(" · "));
    }
    case SlipValue:
      // A slip worth nothing shows a blank rather than a zero amount.
      return view.value() > 0 ? formatWholeDinars(view.value()) : QString();
    default:
      return {};
  }
}

// Works out recipe, cost and margin before looking at the role, because the colour, the icon and
// the texts depend on them.
QVariant RawMaterialsPage::recipeCell(int row, int column, int role) const {
  const Product& product = controller_.shownProducts().at(std::size_t(row));
  const auto recipe = controller_.recipes().constFind(product.id);
  const bool has = recipe != controller_.recipes().cend();
  const double cost = has ? controller_.recipeCost(*recipe) : 0;
  const double price = RawMaterialsController::priceBasis(product);
  // The margin needs a price above 0, as it is divided by it, and a cost above 0, since a recipe
  // that costs nothing would show a meaningless 100 %.
  const bool margin = has && price > 0 && cost > 0;
  // The margin is a share of the price, not of the cost: a price of 200 and a cost of 150 give 50
  // / 200 = 25 %.
  const double percent = margin ? (price - cost) / price * 100 : 0;
  if (role == Qt::ForegroundRole && column == RecipeMargin && margin) {
    // Compares the rounded figure, the same one the cell displays, so 19.6 shows as 20 % and is
    // green, while 19.4 shows as 19 % and is red.
    return std::llround(percent) >= 20 ? AppColors::success : AppColors::error;
  }
  if (role == Qt::ForegroundRole && column == RecipeOpen) return AppColors::primary;
  // Filled when the product has a recipe, outlined when not.
  if (role == Qt::DecorationRole && column == RecipeProduct) {
    return AppIcon::icon(has ? QStringLiteral("receipt_long") : QStringLiteral("receipt_long_outlined"),
                         has ? AppColors::accent : AppColors::mutedText, 20);
  }
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case RecipeProduct:
      return product.name;
    case RecipeLines: {
      // Returns before the loop, which reads through `recipe` and may do so only when the product
      // was found.
      if (!has) return QStringLiteral("Pas de recette");
      QStringList lines;
      for (const ProductRecipe& line : *recipe) {
        const auto material = controller_.material(line.materialId);
        lines << QStringLiteral("%1 %2 %3").arg(MaterialAmount::text(line.quantity),
                                                 isolated(material ? material->unit : QString()),
                                                 isolated(material ? material->name : QStringLiteral("?")));
      }
      return lines.join(QStringLiteral(" · "));
    }
    case RecipeCost:
      return has ? QStringLiteral("Coût ") + formatWholeDinars(cost) : QString();
    case RecipeMargin:
      return margin ? QStringLiteral("Marge %1 %").arg(std::llround(percent)) : QString();
    case RecipeOpen:
      return has ? QStringLiteral("Modifier") : QStringLiteral("Créer la recette");
    default:
      return {};
  }
}

// Guards the slip and recipe dialogs, which have nothing to choose from without materials.
bool RawMaterialsPage::materialsExist() const {
  if (!controller_.materials().empty()) return true;
  showError(QStringLiteral("Matières premières"), QStringLiteral("Créez d’abord vos articles (farine, sucre…)."));
  return false;
}

// A negative row means a new material. For an existing one the optional holds a copy, so the
// dialog's data does not hang on the controller's list.
void RawMaterialsPage::editMaterial(int row) {
  std::optional<RawMaterial> material;
  if (row >= 0) material = controller_.shownMaterials().at(std::size_t(row));
  MaterialDialog dialog(controller_, material, this);
  dialog.exec();
}

// Offers the active materials only, so a deactivated one cannot be put on a new slip.
void RawMaterialsPage::newSlip(const QString& type) {
  if (!materialsExist()) return;
  SlipDialog dialog(controller_, type, controller_.activeMaterials(), this);
  dialog.exec();
}

void RawMaterialsPage::editRecipe(int row) {
  if (!materialsExist()) return;
  // Copied rather than referenced: `exec()` runs an event loop, during which the controller may
  // replace the list the product came from.
  const Product product = controller_.shownProducts().at(std::size_t(row));
  // `value()` gives an empty list for a product without a recipe, so the same dialog serves to
  // create one and to change one.
  RecipeDialog dialog(controller_, product, controller_.activeMaterials(), controller_.recipes().value(product.id), this);
  dialog.exec();
}

void RawMaterialsPage::count(int row) {
  CountDialog dialog(controller_, controller_.shownMaterials().at(std::size_t(row)), this);
  dialog.exec();
}

// Defined here because the header only declares `FunctionTableModel`, and `unique_ptr` needs the
// full type to delete it. The models go with the members, before the `QWidget` base deletes the
// child tables; Qt views let go of a model that is destroyed.
RawMaterialsPage::~RawMaterialsPage() = default;

}  // namespace zivora::app
