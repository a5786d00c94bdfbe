/*
 * Builds the creation form on two tabs, general fields with switches and photos, and hands its
 * contents to the ProductEditor. A click on the confirm button gathers the input and starts the
 * write; the outcome comes back through the editor's signals, which close the dialog or show an
 * error.
 */
#include "modules/products/views/add_product_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "modules/products/controllers/product_editor.h"
#include "modules/products/views/product_dialog_frame.h"
#include "modules/products/views/product_fields.h"
#include "widgets/snackbars.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

AddProductDialog::AddProductDialog(ProductEditor& editor, PictureLoader& loader, PhotoStrip::PickImages pick,
                                   QWidget* parent)
    : QDialog(parent), editor_(editor) {
  const ProductDialogFrame frame = ProductDialogFrame::build(this, QStringLiteral("add_circle_outline"),
                                                             QStringLiteral("Ajouter un produit"), 560, 320,
                                                             QStringLiteral("Créer"));
  confirm_ = frame.confirm;
  QVBoxLayout* general = ProductDialogFrame::addPage(frame.tabs, QStringLiteral("Informations générales"));
  fields_ = new ProductFields(QStringLiteral("Nom *"),
                              {.stock = QStringLiteral("0"), .alert = QStringLiteral("0")}, this);
  general->addWidget(fields_);
  variable_ = new ToggleSwitch(QStringLiteral("Ce produit a des variantes"), this);
  activeInPos_ = new ToggleSwitch(QStringLiteral("Active en vente comptoir"), this);
  // A new product starts active at the counter unless the user switches it off, whereas the
  // variants switch keeps its initial state.
  activeInPos_->setChecked(true);
  general->addWidget(variable_);
  general->addWidget(activeInPos_);
  general->addStretch();
  QVBoxLayout* photos = ProductDialogFrame::addPage(frame.tabs, QStringLiteral("Photos"));
  photos_ = new PhotoStrip(loader, std::move(pick), {}, this);
  photos->addWidget(photos_);

  connect(confirm_, &QPushButton::clicked, this, &AddProductDialog::create);
  // The button follows the editor's busy state, so that a second click cannot start another
  // creation while one is running.
  connect(&editor_, &ProductEditor::busyChanged, this, [this] { confirm_->setEnabled(!editor_.isBusy()); });
  connect(&editor_, &ProductEditor::written, this, &QDialog::accept);
  connect(&editor_, &ProductEditor::failed, this,
          [](const QString& title, const QString& message) { showError(title, message); });
}

// The widgets are read only here, at the click, so the editor gets the values as they stand at
// that moment. Nothing is closed here: that waits for written.
void AddProductDialog::create() {
  editor_.create(fields_->texts(), photos_->images(), variable_->isChecked(), activeInPos_->isChecked());
}

}  // namespace zivora::app
