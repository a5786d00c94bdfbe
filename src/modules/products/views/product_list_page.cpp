/*
 * Puts a search field and an add button above the product table and connects them to
 * ProductListController, which supplies the rows. The controller's changed signal and the model's
 * reset both lead to render, which picks the state to show. Editing takes two steps: openEdit
 * passes the product's id, and showEditDialog runs when editReady brings the product. Both dialogs
 * own the objects they edit through, and accepting one makes the controller load again. A timer
 * turns the thumbnails by advancing the delegate and repainting the table.
 */
#include "modules/products/views/product_list_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/app_colors.h"
#include "modules/products/controllers/product_list_controller.h"
#include "modules/products/views/add_product_dialog.h"
#include "modules/products/views/photo_carousel.h"
#include "modules/products/views/product_cells_delegate.h"
#include "modules/products/views/product_edit_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/list_body.h"
#include "widgets/list_table.h"
#include "widgets/page_failures.h"
#include "widgets/row_actions_delegate.h"

namespace zivora::app {

namespace {

// The values are the positions of the entries given to RowActionsDelegate in the constructor: 0
// edits, 1 prints the label. The two must be reordered together.
enum Action { Edit, Label };

// The stretches above and below keep the symbol and its two lines in the middle of whatever height
// the block gets.
QWidget* emptyBlock(QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* layout = new QVBoxLayout(block);
  layout->addStretch();
  auto* symbol = new QLabel(block);
  symbol->setPixmap(AppIcon::pixmap(QStringLiteral("inventory_2"), AppColors::mutedText, 64, block->devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignCenter);
  layout->addWidget(symbol);
  auto* title = new QLabel(QStringLiteral("Aucun produit"), block);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: %1;").arg(AppColors::secondaryText.name()));
  layout->addWidget(title);
  auto* hint = new QLabel(QStringLiteral("Ajoutez un produit"), block);
  hint->setAlignment(Qt::AlignCenter);
  hint->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::mutedText.name()));
  layout->addWidget(hint);
  layout->addStretch();
  return block;
}

}  // namespace

// The controller, features and loader are kept by reference and must outlive the page. The chooser
// is kept by value, as each dialog opened later needs it.
ProductListPage::ProductListPage(ProductListController& controller, ShopFeatures& features, PictureLoader& loader,
                                 PhotoStrip::PickImages pick, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      features_(features),
      loader_(loader),
      pick_(std::move(pick)),
      search_(new QLineEdit(this)),
      add_(new QPushButton(QStringLiteral("Ajouter"), this)),
      table_(new ListTable(this)),
      cells_(new ProductCellsDelegate(*controller.model(), controller.thumbnails(), this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  auto* top = new QHBoxLayout;
  auto* searchLabel = new QLabel(QStringLiteral("Rechercher"), this);
  searchLabel->setBuddy(search_);
  searchLabel->setVisible(false);
  search_->setPlaceholderText(QStringLiteral("Rechercher..."));
  search_->setAccessibleName(QStringLiteral("Rechercher"));
  search_->addAction(AppIcon::icon(QStringLiteral("search"), AppColors::secondaryText), QLineEdit::LeadingPosition);
  search_->setClearButtonEnabled(true);
  top->addWidget(searchLabel);
  top->addWidget(search_, 1);
  add_->setIcon(AppIcon::icon(QStringLiteral("add"), AppColors::surface));
  add_->setAccessibleName(add_->text());
  top->addWidget(add_);
  layout->addLayout(top);

  auto* progress = new QProgressBar(this);
  // An empty range makes the bar show activity without a percentage.
  progress->setRange(0, 0);
  body_ = new ListBody(emptyBlock(this), table_, this, progress);
  // The model comes before the column settings below: without it the header has no sections to
  // size.
  table_->setModel(controller_.model());
  // One delegate serves both columns and tells them apart by index. The table does not take
  // ownership of it; this page does, as its parent.
  table_->setItemDelegateForColumn(ProductTableModel::Picture, cells_);
  table_->setItemDelegateForColumn(ProductTableModel::OnSale, cells_);
  auto* actions = new RowActionsDelegate(
      {{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::primary},
       {QStringLiteral("label"), QStringLiteral("Imprimer l’étiquette"), AppColors::secondaryText}},
      // The right is read at each drawing: it is not kept.
      [this](int, int action) { return action == Label || controller_.canEdit(); }, this);
  table_->setItemDelegateForColumn(ProductTableModel::Actions, actions);
  QHeaderView* header = table_->horizontalHeader();
  // This sets the mode of all sections, so it has to come before the exception made for the name
  // column.
  header->setSectionResizeMode(QHeaderView::Interactive);
  // Otherwise the actions column, being last, would compete with the name for the spare width.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(ProductTableModel::Name, QHeaderView::Stretch);
  // 40 + 12 = 52, the same width as the delegate's size hint.
  table_->setColumnWidth(ProductTableModel::Picture, ProductCellsDelegate::thumbnailSide + 12);
  table_->setColumnWidth(ProductTableModel::Sku, 150);
  for (int column : {ProductTableModel::PurchasePrice, ProductTableModel::Price, ProductTableModel::Promo,
                     ProductTableModel::Margin}) {
    table_->setColumnWidth(column, 110);
  }
  table_->setColumnWidth(ProductTableModel::OnSale, 70);
  table_->setColumnWidth(ProductTableModel::Stock, 80);
  table_->setColumnWidth(ProductTableModel::Actions, 90);
  // Never narrower than its heading: a heading reads whole (measured in the heading's font from the theme).
  header->ensurePolished();
  for (int column = 0; column < controller_.model()->columnCount(); ++column) {
    // The stretch decides the width of the name column, so setting one here would serve nothing.
    if (column == ProductTableModel::Name) continue;
    // A stock column of 80 whose heading needs 95 becomes 95; one that needs 60 stays at 80.
    table_->setColumnWidth(column, std::max(table_->columnWidth(column), header->sectionSizeHint(column)));
  }
  // 40 + 10 = 50, which leaves room for the 48 that the delegate asks for.
  table_->verticalHeader()->setDefaultSectionSize(ProductCellsDelegate::thumbnailSide + 10);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(body_, 1);

  carousel_.setInterval(PhotoCarousel::turnMs);
  connect(&carousel_, &QTimer::timeout, this, [this] {
    cells_->turn();
    // turn changes only a number; this update is what brings the next picture to the screen.
    table_->viewport()->update();
  });
  carousel_.start();
  // Repaints the visible rows so that pictures which have arrived replace their placeholders.
  // qOverload picks the update without arguments.
  connect(&controller_.thumbnails(), &ProductThumbnails::ready, table_->viewport(), qOverload<>(&QWidget::update));
  // Runs at each change of the text, including a click on the clear button; no delay is added
  // here.
  connect(search_, &QLineEdit::textChanged, &controller_, &ProductListController::search);
  connect(add_, &QPushButton::clicked, this, &ProductListPage::showAddDialog);
  connect(actions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    // The row is looked up at the click and is null when the model no longer has it. The right to
    // edit is also asked again below, since it may have changed after the drawing.
    const Product* product = controller_.model()->row(row);
    if (!product) return;
    if (action == Label) {
      emit labelRequested(*product);
    } else if (controller_.canEdit()) {
      controller_.openEdit(product->id);
    }
  });
  connect(&controller_, &ProductListController::editReady, this, &ProductListPage::showEditDialog);
  connect(&controller_, &ProductListController::changed, this, &ProductListPage::render);
  // render depends on the row count, so a reset of the model has to reach it as well.
  connect(controller_.model(), &QAbstractItemModel::modelReset, this, &ProductListPage::render);
  sayFailuresOf(controller_, this);
  // Shows a first state before the controller starts.
  render();
  controller_.start();
}

void ProductListPage::render() {
  add_->setEnabled(controller_.canEdit());
  const bool empty = controller_.model()->rowCount() == 0;
  // The first argument is true only for a load with nothing listed yet: with 20 rows a reload
  // passes false and false, with none it passes true and true.
  body_->showState(controller_.isLoading() && empty, empty, controller_.loadError());
}

void ProductListPage::showAddDialog() {
  std::unique_ptr<ProductEditor> editor = controller_.editor();
  // Built while the unique_ptr still owns the editor, which the dialog receives by reference. The
  // chooser is passed without a move, as the page needs it for the next dialog.
  auto* dialog = new AddProductDialog(*editor, loader_, pick_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog's state lives as long as the dialog.
  editor.release()->setParent(dialog);
  connect(dialog, &QDialog::accepted, &controller_, &ProductListController::load);
  // Returns at once, so the dialog lives on the heap and deletes itself on close.
  dialog->open();
}

void ProductListPage::showEditDialog(const Product& product) {
  std::unique_ptr<ProductEditor> editor = controller_.editor(product);
  std::unique_ptr<ProductOptions> options = controller_.options(product.id);
  std::unique_ptr<CategoryPicker> categories = controller_.categoryPicker(product.id);
  // The right to edit is read once here and stays as it is for this dialog, even if it changes
  // meanwhile.
  auto* dialog = new ProductEditDialog(*editor, *options, *categories, features_, controller_.canEdit(), loader_, pick_,
                                       this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog's state lives as long as the dialog.
  for (QObject* state : std::initializer_list<QObject*>{editor.release(), options.release(), categories.release()}) {
    // Each unique_ptr has given up its object, so the dialog is the single owner and frees all
    // three.
    state->setParent(dialog);
  }
  connect(dialog, &QDialog::accepted, &controller_, &ProductListController::load);
  dialog->open();
}

}  // namespace zivora::app
