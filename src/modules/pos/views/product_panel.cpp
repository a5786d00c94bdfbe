/*
 * Builds the product side of the till: shop line, search field, two chip rows and the card grid.
 * User input goes to PosController as a search, filter or cart call, and the panel redraws itself
 * from the controller's state in render() when `changed` arrives. The chips hold no filter of
 * their own; they are rebuilt from the selected ids. Look settings take a separate path through
 * applyLook() to the delegate.
 */
#include "modules/pos/views/product_panel.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/views/product_card_delegate.h"
#include "modules/pos/views/product_grid_model.h"
#include "modules/pos/views/product_grid_view.h"
#include "modules/pos/views/till_parts.h"
#include "modules/settings/controllers/settings_controller.h"
#include "widgets/app_icon.h"
#include "widgets/snackbars.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// A chip at least 44 px high (36 for a small one); a selected one is filled with the brand gradient.
QPushButton* chip(const QString& label, bool selected, bool small, QWidget* parent) {
  QPushButton* button = tillButton(label, parent);
  button->setCheckable(true);
  // The style below depends on `selected`, not on the button's checked state, so a chip changes
  // its look only when renderChips() makes it anew.
  button->setChecked(selected);
  button->setMinimumHeight(small ? 36 : 44);
  const QString shape = QStringLiteral("border-radius: %1px; padding: 0 %2px; font-size: %3pt; font-weight: 700;")
                            .arg(small ? 18 : 22)
                            .arg(small ? 14 : 18)
                            .arg(small ? 13 : 14);
  const QString look =
      selected ? QStringLiteral("background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 %1, stop: 1 %2);"
                                " color: white; border: none;")
                     .arg(rgba(AppColors::primary), rgba(AppColors::accent))
               : QStringLiteral("background: %1; color: %2; border: 1px solid %3;")
                     .arg(rgba(AppColors::surface), rgba(AppColors::text), rgba(AppColors::fieldBorder));
  button->setStyleSheet(QStringLiteral("QPushButton { %1 %2 } QPushButton:focus { border: 2px solid %3; }")
                            .arg(shape, look, rgba(AppColors::text)));
  return button;
}

// A row that scrolls sideways, as high as its chips.
QScrollArea* chipRow(QHBoxLayout*& row, int height, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  auto* content = new QWidget;
  row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  area->setWidget(content);
  // Lets the content fill the row's width, while chips that need more can still be scrolled
  // although both scroll bars are hidden.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setFixedHeight(height);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  return area;
}

// The chip being tapped may be among them: they go once the tap is over.
void clear(QHBoxLayout* row) {
  // takeAt() hands over the layout item but not its widget, so the item is deleted here. The
  // widget is hidden at once, or it would show beside the new chips until its deferred deletion. A
  // stretch has no widget and only its item goes.
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace

ProductPanel::ProductPanel(PosController& pos, const AuthController& auth, TillCatalogue& catalogue,
                           const SettingsController* settings, QWidget* parent)
    : QFrame(parent), pos_(pos), auth_(auth), settings_(settings) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(0);

  auto* banner = new QHBoxLayout;
  banner->setSpacing(8);
  banner->addWidget(tillIcon(QStringLiteral("store"), AppColors::primary, 20, this));
  shop_ = tillText({}, 12, QFont::DemiBold, AppColors::text, this);
  banner->addWidget(shop_, 1);
  QToolButton* swap = tillIconButton(QStringLiteral("swap_horiz"), AppColors::secondaryText, 20, {}, this);
  swap->setObjectName(QStringLiteral("switchShop"));
  // The button only shows a hint; it changes no shop.
  connect(swap, &QToolButton::clicked, this, [] {
    const QString hint = translated(QStringLiteral("switch_warehouse_hint"));
    showInfo(hint, hint);
  });
  banner->addWidget(swap);
  layout->addLayout(banner);
  layout->addSpacing(8);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("tillSearch"));
  search_->addAction(AppIcon::icon(QStringLiteral("search"), AppColors::secondaryText, 20), QLineEdit::LeadingPosition);
  search_->setClearButtonEnabled(true);
  // Filters on each change of the text, including those made by the code through clear() and
  // setText().
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { pos_.search(text); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { scan(search_->text()); });
  layout->addWidget(search_);
  layout->addSpacing(10);

  categories_ = chipRow(categoryRow_, 46, this);
  layout->addWidget(categories_);
  subcategories_ = chipRow(subcategoryRow_, 38, this);
  layout->addSpacing(0);
  layout->addWidget(subcategories_);
  layout->addSpacing(10);

  body_ = new QStackedWidget(this);
  model_ = new ProductGridModel(pos_, catalogue, this);
  grid_ = new ProductGridView(*model_, body_);
  delegate_ = new ProductCardDelegate(*model_, catalogue, grid_);
  grid_->setItemDelegate(delegate_);
  connect(grid_, &ProductGridView::productChosen, this, [this](int position) {
    // The position is checked against the list as it stands now before it is used as an index.
    if (position >= 0 && position < int(pos_.allProducts().size())) pos_.addToCart(pos_.allProducts()[size_t(position)]);
  });
  // The order matters: render() picks page 0 for the grid and page 1 for the empty state.
  body_->addWidget(grid_);
  body_->addWidget(emptyState(QStringLiteral("search_off"), emptyText_, body_));
  layout->addWidget(body_, 1);

  if (settings_) connect(settings_, &SettingsController::changed, this, &ProductPanel::applyLook);
  connect(&pos_, &PosController::changed, this, &ProductPanel::render);
  connect(&auth_, &AuthController::changed, this, &ProductPanel::render);
  // Both calls use the grid, the delegate and the labels made above, so they come last. They also
  // fill the panel before any signal has arrived.
  applyLook();
  render();
}

// Without settings the default values apply. The viewport is updated by hand because setLook()
// does not ask for a repaint.
void ProductPanel::applyLook() {
  const SettingsValues defaults;
  const SettingsValues& values = settings_ ? settings_->values() : defaults;
  delegate_->setLook(values.posImageDisplay, values.posCardTextSize);
  grid_->viewport()->update();
}

// Handles Enter in the search field. Blank text is ignored; a code the controller finds and adds
// empties the field and the filter, and one it does not find stays there to be corrected. Except
// for blank text, the focus returns to the field.
void ProductPanel::scan(const QString& text) {
  const QString code = text.trimmed();
  if (code.isEmpty()) return;
  if (pos_.searchAndAdd(code)) {
    search_->clear();
    // clear() emits textChanged only if the field held text, so the filter is reset explicitly as
    // well.
    pos_.search(QString());
  }
  search_->setFocus();
}

// Runs on every change of the controller or the sign-in, so it must leave the user's typing alone.
// The search field is rewritten only when its trimmed text differs from the query: setText() would
// move the cursor to the end and start another search. A field holding "tea " with the query "tea"
// is left as it is.
void ProductPanel::render() {
  const QString name = auth_.warehouseName();
  shop_->setText(name.isEmpty() ? translated(QStringLiteral("warehouse_not_configured"))
                                : translated(QStringLiteral("warehouse")) + QStringLiteral(": ") + name +
                                      QStringLiteral(" (") + auth_.warehouseCode() + QLatin1Char(')'));
  const QString hint = translated(QStringLiteral("search_product_or_sku"));
  search_->setPlaceholderText(hint);
  search_->setAccessibleName(hint);
  // A failed scan leaves the trimmed text as the filter while the field keeps what was typed.
  if (search_->text().trimmed() != pos_.searchQuery().trimmed()) search_->setText(pos_.searchQuery());
  if (QToolButton* swap = findChild<QToolButton*>(QStringLiteral("switchShop"))) {
    swap->setAccessibleName(translated(QStringLiteral("switch_warehouse_hint")));
    swap->setToolTip(swap->accessibleName());
  }
  renderChips();
  emptyText_->setText(translated(QStringLiteral("no_product_found")));
  // The empty page depends on the filtered list, so it also appears when a category has no
  // products.
  body_->setCurrentIndex(pos_.filteredProducts().empty() ? 1 : 0);
}

// Builds a string from the selected ids, the names and ids of both lists and one translated word,
// and compares it with the last one. With category c1 selected and no subcategory, it starts
// "c1||c1=Drinks". Anything new that a chip shows must join the string, or the row will not follow
// it.
void ProductPanel::renderChips() {
  // Rebuilt only when what they show changes, so a chip that has the focus keeps it.
  QString shown = pos_.selectedCategoryId().value_or(QString()) + u'|' + pos_.selectedSubcategoryId().value_or(QString());
  for (const ShopCategory& category : pos_.categories()) shown += u'|' + category.id + u'=' + category.name;
  for (const ShopSubcategory& subcategory : pos_.subcategories()) shown += u'|' + subcategory.id + u'=' + subcategory.name;
  shown += translated(QStringLiteral("cart"));
  if (shown == chipsShown_) return;
  chipsShown_ = shown;

  clear(categoryRow_);
  clear(subcategoryRow_);
  const std::optional<QString>& category = pos_.selectedCategoryId();
  categories_->setVisible(!pos_.categories().empty());
  if (!pos_.categories().empty()) {
    // No selected category means every product, so this chip is the selected one then and clears
    // the filter when tapped.
    QPushButton* all = chip(QStringLiteral("Tout"), !category, false, categories_);
    connect(all, &QPushButton::clicked, this, [this] { pos_.filterCategory(std::nullopt); });
    categoryRow_->addWidget(all);
    for (const ShopCategory& each : pos_.categories()) {
      QPushButton* button = chip(each.name, category == each.id, false, categories_);
      // The id is captured by value, as the tap comes long after this loop and its `each` are
      // gone.
      connect(button, &QPushButton::clicked, this, [this, id = each.id] { pos_.filterCategory(id); });
      categoryRow_->addWidget(button);
    }
    // Takes up the spare width, so a few chips stay together at the start of the row.
    categoryRow_->addStretch(1);
  }
  bool any = false;
  // Subcategories appear only under a chosen category, and only those that belong to it.
  if (category) {
    const std::optional<QString>& subcategory = pos_.selectedSubcategoryId();
    for (const ShopSubcategory& each : pos_.subcategories()) {
      if (each.categoryId != *category) continue;
      // The "Toutes" chip is made at the first match, so a category without subcategories gets no
      // chips and its row is hidden below.
      if (!any) {
        QPushButton* all = chip(QStringLiteral("Toutes"), !subcategory, true, subcategories_);
        connect(all, &QPushButton::clicked, this, [this] { pos_.filterSubcategory(std::nullopt); });
        subcategoryRow_->addWidget(all);
        any = true;
      }
      QPushButton* button = chip(each.name, subcategory == each.id, true, subcategories_);
      connect(button, &QPushButton::clicked, this, [this, id = each.id] { pos_.filterSubcategory(id); });
      subcategoryRow_->addWidget(button);
    }
    if (any) subcategoryRow_->addStretch(1);
  }
  subcategories_->setVisible(any);
}

void ProductPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // The string built in renderChips() always contains a separator and never equals an empty one,
    // so clearing it forces the chips to be rebuilt.
    chipsShown_.clear();
    render();
  }
}

}  // namespace zivora::app
