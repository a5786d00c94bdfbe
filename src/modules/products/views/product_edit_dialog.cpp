/*
 * Assembles the edit form from the shared frame and three pages, connects it to the editor, and
 * only then starts the loads, so that no early signal is missed. Confirming gathers the fields,
 * photos and variants switch into one save call on the editor, whose written signal accepts the
 * dialog. Other controls work directly on the editor, options or categories they were given.
 */
#include "modules/products/views/product_edit_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "modules/products/controllers/category_picker.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/controllers/product_options.h"
#include "modules/products/views/category_picker_card.h"
#include "modules/products/views/product_business_options.h"
#include "modules/products/views/product_dialog_frame.h"
#include "modules/products/views/product_fields.h"
#include "modules/products/views/rental_toggle.h"
#include "modules/products/views/variants_tab.h"
#include "widgets/page_failures.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

// Tab indexes 0, 1 and 2: they must follow the order of the addPage calls in the constructor.
enum Tab { General, Photos, Variants };

}  // namespace

ProductEditDialog::ProductEditDialog(ProductEditor& editor, ProductOptions& options, CategoryPicker& categories,
                                     ShopFeatures& features, bool canEdit, PictureLoader& loader,
                                     PhotoStrip::PickImages pick, QWidget* parent)
    : QDialog(parent), editor_(editor) {
  // The editor must already hold an opened product, as it is dereferenced straight away.
  const Product& product = *editor_.opened();
  const ProductDialogFrame frame = ProductDialogFrame::build(this, QStringLiteral("edit"),
                                                             QStringLiteral("Modifier le produit"), 560, 360,
                                                             QStringLiteral("Enregistrer"));
  tabs_ = frame.tabs;
  confirm_ = frame.confirm;
  QVBoxLayout* general = ProductDialogFrame::addPage(tabs_, QStringLiteral("Informations générales"));
  fields_ = new ProductFields(QStringLiteral("Nom"), editor_.openedTexts(), this);
  general->addWidget(fields_);
  variable_ = new ToggleSwitch(QStringLiteral("Ce produit a des variantes"), this);
  variable_->setChecked(product.isVariable);
  activeInPos_ = new ToggleSwitch(QStringLiteral("Active en vente comptoir"), this);
  activeInPos_->setChecked(product.isActiveInPos);
  activeInPos_->setEnabled(canEdit);
  general->addWidget(variable_);
  general->addWidget(activeInPos_);
  general->addWidget(new CategoryPickerCard(categories, this));
  general->addWidget(new RentalToggle(options, this));
  general->addWidget(new ProductBusinessOptions(options, features, this));
  general->addStretch();

  QVBoxLayout* photos = ProductDialogFrame::addPage(tabs_, QStringLiteral("Photos"));
  // Gets a copy of the chooser, because VariantsTab takes the original by move further down; the
  // other way round, this one would be empty.
  photos_ = new PhotoStrip(loader, pick, editor_.openedImages(), this);
  photos->addWidget(photos_);
  QVBoxLayout* variants = ProductDialogFrame::addPage(tabs_, QStringLiteral("Variantes"));
  variants_ = new VariantsTab(editor_, canEdit, loader, std::move(pick), this);
  variants->addWidget(variants_);
  // Called by hand, since the switch was set before its signal was connected. It needs variants_,
  // so it cannot run earlier.
  variableChanged();

  connect(variable_, &QCheckBox::toggled, this, &ProductEditDialog::variableChanged);
  // Uses clicked and not toggled: clicked comes from the user alone, so the setChecked calls here
  // and after the write do not start another write. Switching on gives active = true, puts the
  // switch back to off, and activeInPosWritten then sets it.
  connect(activeInPos_, &QCheckBox::clicked, this, [this](bool active) {
    // The switch shows what is stored: it follows the write, not the tap.
    activeInPos_->setChecked(!active);
    editor_.setActiveInPos(active);
  });
  connect(&editor_, &ProductEditor::activeInPosWritten, activeInPos_, &QCheckBox::setChecked);
  connect(confirm_, &QPushButton::clicked, this, &ProductEditDialog::save);
  // No second save can be started from the button while the editor is busy.
  connect(&editor_, &ProductEditor::busyChanged, this, [this] { confirm_->setEnabled(!editor_.isBusy()); });
  connect(&editor_, &ProductEditor::written, this, &QDialog::accept);
  sayFailuresOf(editor_, this);
  sayFailuresOf(options, this);
  sayFailuresOf(categories, this);

  categories.load();
  options.load();
  if (product.isVariable) editor_.loadVariants();
}

void ProductEditDialog::variableChanged() {
  // The variants tab has content only while the product has variants.
  variants_->setVisible(variable_->isChecked());
  // Leaves the emptied page for the first one; a user on another tab stays there.
  if (!variable_->isChecked() && tabs_->currentIndex() == Variants) tabs_->setCurrentIndex(General);
}

// Passes the full current state, changed or not, and the texts as they were typed.
void ProductEditDialog::save() { editor_.save(fields_->texts(), photos_->images(), variable_->isChecked()); }

void ProductEditDialog::keyPressEvent(QKeyEvent* event) {
  // Return is the main key, Enter the one on the keypad. A line edit lets them travel up to the
  // dialog, where QDialog would press its default button. Other keys, such as Escape, keep their
  // usual effect.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace zivora::app
