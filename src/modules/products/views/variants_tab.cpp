/*
 * Shows the variants held by ProductEditor and sends the user's actions back to it. The tab keeps
 * no list of its own: variantsChanged rebuilds the cards from editor_.variants(). Creation and
 * change go through a VariantFormDialog that writes through the same editor, while deletion calls
 * the editor once confirmed. The editing buttons follow canEdit_, which is fixed at construction;
 * refreshing stays available without it.
 */
#include "modules/products/views/variants_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/controllers/product_images.h"
#include "modules/products/views/photo_carousel.h"
#include "modules/products/views/variant_form_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"

namespace zivora::app {

namespace {

QPushButton* textButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setProperty("variant", QStringLiteral("text"));
  button->setAccessibleName(text);
  return button;
}

// The barcode, the price without decimals and the stock.
QString detailsOf(const Product& variant) {
  // A missing barcode and an empty one both give a dash, and the value is dereferenced only when
  // it is there.
  const QString sku = variant.sku.value_or(QString()).isEmpty() ? QStringLiteral("-") : *variant.sku;
  // Rounded for display, halves away from zero: 1250.5 shows as 1251. The form works from the
  // variant itself, so this rounding does not reach what is saved.
  const QString price = variant.price ? QString::number(std::llround(*variant.price)) : QStringLiteral("-");
  return sku + QStringLiteral("  |  ") + price + QStringLiteral(" DA  |  Stock: ") + QString::number(variant.stock);
}

}  // namespace

VariantsTab::VariantsTab(ProductEditor& editor, bool canEdit, PictureLoader& loader, PhotoStrip::PickImages pick,
                         QWidget* parent)
    : QWidget(parent), editor_(editor), canEdit_(canEdit), loader_(loader), pick_(std::move(pick)), list_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  auto* refresh = textButton(QStringLiteral("Actualiser"), this);
  refresh->setIcon(AppIcon::icon(QStringLiteral("refresh"), AppColors::primary));
  auto* add = textButton(QStringLiteral("Ajouter"), this);
  add->setIcon(AppIcon::icon(QStringLiteral("add"), AppColors::primary));
  add->setEnabled(canEdit_);
  bar->addWidget(refresh);
  bar->addWidget(add);
  layout->addLayout(bar);
  layout->addWidget(list_);
  layout->addStretch();
  connect(refresh, &QPushButton::clicked, &editor_, &ProductEditor::loadVariants);
  connect(add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
  connect(&editor_, &ProductEditor::variantsChanged, this, &VariantsTab::render);
  // Draws what the editor already holds, since variantsChanged may have been emitted before this
  // tab was connected. Nothing is loaded here.
  render();
}

void VariantsTab::render() {
  // A widget accepts one layout at a time, so the old one must go before the new one is set.
  // Deleting it does not delete the widgets it arranged; the next line does that.
  delete list_->layout();
  // Direct children only: the labels and buttons inside a card are deleted with the card, and
  // listing them too would delete them twice.
  qDeleteAll(list_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* layout = new QVBoxLayout(list_);
  layout->setContentsMargins(0, 0, 0, 0);
  if (editor_.variants().empty()) {
    auto* empty = new QWidget(list_);
    auto* row = new QHBoxLayout(empty);
    auto* icon = new QLabel(empty);
    icon->setPixmap(AppIcon::pixmap(QStringLiteral("inventory_2"), AppColors::mutedText, 32, devicePixelRatioF()));
    row->addStretch();
    row->addWidget(icon);
    row->addWidget(new QLabel(QStringLiteral("Aucune variante"), empty));
    row->addStretch();
    layout->addWidget(empty);
    // The layout is already set on list_, so the next render() clears this message the same way as
    // the cards.
    return;
  }
  for (const Product& variant : editor_.variants()) {
    auto* card = new QFrame(list_);
    card->setObjectName(QStringLiteral("variantCard"));
    card->setStyleSheet(QStringLiteral("#variantCard { border: 1px solid %1; border-radius: 8px; }").arg(AppColors::border.name()));
    auto* row = new QHBoxLayout(card);
    row->addWidget(new PhotoCarousel(loader_, ProductImages::decode(variant.image), 44, card));
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(variant.name, card);
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    texts->addWidget(name);
    auto* details = new QLabel(detailsOf(variant), card);
    details->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    texts->addWidget(details);
    row->addLayout(texts, 1);
    auto* change = textButton(QStringLiteral("Modifier"), card);
    auto* remove = textButton(QStringLiteral("Supprimer"), card);
    change->setEnabled(canEdit_);
    remove->setEnabled(canEdit_);
    row->addWidget(change);
    row->addWidget(remove);
    // The variant is captured by value because the loop's reference points into the editor's list,
    // which may change before the click.
    connect(change, &QPushButton::clicked, this, [this, variant] { openForm(variant); });
    connect(remove, &QPushButton::clicked, this, [this, variant] { confirmDelete(variant); });
    layout->addWidget(card);
  }
}

// An empty `variant` opens the form for a creation. open() returns at once, so the dialog is made
// on the heap and deletes itself on closing. Its parent is the tab and not list_, otherwise a
// render() while it is open would delete it with the cards.
void VariantsTab::openForm(const std::optional<Product>& variant) {
  auto* form = new VariantFormDialog(editor_, variant, loader_, pick_, this);
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->open();
}

// Returns without deleting anything itself; the deletion is in the callback, which holds its own
// copy of the variant. The card is not removed here: it goes when the editor announces its changed
// list.
void VariantsTab::confirmDelete(const Product& variant) {
  confirmThen(QStringLiteral("Confirmer"), QStringLiteral("Supprimer la variante \"%1\" ?").arg(variant.name),
              QStringLiteral("Annuler"), QStringLiteral("Supprimer"), false, this,
              [this, variant] { editor_.deleteVariant(variant); });
}

}  // namespace zivora::app
