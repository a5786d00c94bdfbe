/*
 * Lays out the variant form and passes its contents to ProductEditor. The texts of the variant, or
 * blank ones for a new variant, are kept in before_ and fill the fields; the chosen picture lives
 * apart in image_, since no field holds it. Confirming gathers both through texts() and calls the
 * editor, and the dialog accepts itself when the editor signals variantWritten.
 */
#include "modules/products/views/variant_form_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/views/photo_carousel.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

constexpr int imageSide = 64;

// Takes two grid rows, the caption in `row` and the field in `row` + 1, so the next labelled field
// in the same column must start two rows further down.
QLineEdit* labelled(QGridLayout* grid, const QString& label, const QString& text, int row, int column, int span,
                    QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  auto* caption = new QLabel(label, parent);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, column, 1, span);
  grid->addWidget(edit, row + 1, column, 1, span);
  return edit;
}

}  // namespace

// The order of the members matters: the parameter `variant` is moved into variant_, before_ is
// read from variant_, and image_ from before_. Declaring them in another order in the class would
// read values not yet built.
VariantFormDialog::VariantFormDialog(ProductEditor& editor, std::optional<Product> variant, PictureLoader& loader,
                                     PhotoStrip::PickImages pick, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      variant_(std::move(variant)),
      before_(variant_ ? ProductForm::variantTextsOf(*variant_) : VariantTexts{}),
      loader_(loader),
      pick_(std::move(pick)),
      image_(before_.image),
      imageBox_(new QWidget(this)) {
  const QString title = variant_ ? QStringLiteral("Modifier la variante") : QStringLiteral("Nouvelle variante");
  setWindowTitle(title);
  setFixedWidth(420);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QHBoxLayout;
  auto* symbol = new QLabel(this);
  symbol->setPixmap(AppIcon::pixmap(QStringLiteral("add_circle_outline"), AppColors::primary, 24, devicePixelRatioF()));
  heading->addWidget(symbol);
  heading->addWidget(dialogTitle(title, this), 1);
  layout->addLayout(heading);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(4);
  imageBox_->setFixedSize(imageSide, imageSide);
  // Spans two rows, so that the picture stands beside both the caption and the field of the name.
  grid->addWidget(imageBox_, 0, 0, 2, 1);
  name_ = labelled(grid, QStringLiteral("Nom *"), before_.name, 0, 1, 1, this);
  sku_ = labelled(grid, QStringLiteral("Code barre"), before_.sku, 2, 0, 2, this);
  // Price and stock have a grid of their own because the first column of the outer one also holds
  // the picture and would not split the width evenly.
  auto* figures = new QGridLayout;
  price_ = labelled(figures, QStringLiteral("Prix (DA)"), before_.price, 0, 0, 1, this);
  stock_ = labelled(figures, QStringLiteral("Stock"), before_.stock, 0, 1, 1, this);
  // A hint for on-screen keyboards; it does not stop other characters from being typed or pasted.
  for (QLineEdit* number : {price_, stock_}) number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  grid->addLayout(figures, 4, 0, 1, 2);
  description_ = new QPlainTextEdit(before_.description, this);
  description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + 18);
  // Tab moves on to the next control instead of writing a tab into the text.
  description_->setTabChangesFocus(true);
  auto* descriptionLabel = new QLabel(QStringLiteral("Description (facultatif)"), this);
  descriptionLabel->setBuddy(description_);
  grid->addWidget(descriptionLabel, 5, 0, 1, 2);
  grid->addWidget(description_, 6, 0, 1, 2);
  layout->addLayout(grid);
  showImage();

  const DialogButtons buttons = dialogButtons(
      this, QStringLiteral("Annuler"), variant_ ? QStringLiteral("Enregistrer") : QStringLiteral("Créer"),
      QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);
  connect(confirm_, &QPushButton::clicked, this, &VariantFormDialog::confirm);
  // The button is off while the editor is busy, so a second click cannot send the same form twice.
  // It comes back when the work ends, which lets the user try again after a failure.
  connect(&editor_, &ProductEditor::busyChanged, this, [this] { confirm_->setEnabled(!editor_.isBusy()); });
  connect(&editor_, &ProductEditor::variantWritten, this, &QDialog::accept);
}

VariantTexts VariantFormDialog::texts() const {
  return {.name = name_->text(),
          .sku = sku_->text(),
          .price = price_->text(),
          .stock = stock_->text(),
          .description = description_->toPlainText(),
          .image = image_};
}

// Replaces the whole picture widget rather than changing it. The camera button is a child of
// picture_, so it is deleted with it and has to be built and connected again each time.
void VariantFormDialog::showImage() {
  delete picture_;
  picture_ = new PhotoCarousel(loader_, image_ ? QStringList{*image_} : QStringList{}, imageSide, imageBox_);
  auto* camera = new QToolButton(picture_);
  camera->setIcon(AppIcon::icon(QStringLiteral("photo_camera"), AppColors::surface, 14));
  camera->setToolTip(QStringLiteral("Choisir une photo"));
  camera->setAccessibleName(QStringLiteral("Choisir une photo"));
  camera->setStyleSheet(
      QStringLiteral("QToolButton { background: %1; border-radius: 11px; border: none; }").arg(AppColors::primary.name()));
  camera->setFixedSize(22, 22);
  // The button is 22 wide at 64 - 24 = 40, so it ends at 62 and leaves 2 px to the right and
  // bottom edges.
  camera->move(imageSide - 24, imageSide - 24);
  connect(camera, &QToolButton::clicked, this, &VariantFormDialog::pickImage);
  // A child added to a parent already on screen stays hidden until it is shown, which is the case
  // after a new picture is picked.
  picture_->show();
}

void VariantFormDialog::pickImage() {
  // The choice changes image_ and the preview; texts() carries it to the editor on confirmation.
  // The callback takes the first entry, so `picked` must hold at least one.
  PhotoStrip::pick(this, this, pick_, false, [this](const QStringList& picked) {
    image_ = picked.front();
    showImage();
  });
}

void VariantFormDialog::confirm() {
  if (variant_) {
    // The editor gets the starting texts next to the present ones, so before_ must stay as it was
    // when the form opened.
    editor_.saveVariant(*variant_, before_, texts());
  } else {
    editor_.createVariant(texts());
  }
}

}  // namespace zivora::app
