/*
 * Builds one flat button row per variant, with the name above the SKU and the price at the right,
 * and lets a tap on a row answer the dialog. A tap closes the dialog as accepted and then emits
 * chosen() with that variant, while "Annuler" rejects it without a signal. Rows remember their
 * position in variants_, so the list must keep its order once the rows exist.
 */
#include "modules/pos/views/variant_list_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/pos/views/product_texts.h"
#include "modules/pos/views/till_parts.h"
#include "widgets/dialog_buttons.h"

namespace zivora::app {

VariantListDialog::VariantListDialog(const Product& product, std::vector<Product> variants, QWidget* parent)
    : QDialog(parent), variants_(std::move(variants)) {
  const QString title = QStringLiteral("Variantes — ") + product.name;
  setWindowTitle(title);
  setFixedWidth(350);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 12);
  layout->setSpacing(4);
  QLabel* heading = tillText(title, 15, QFont::Bold, AppColors::text, this);
  heading->setWordWrap(true);
  layout->addWidget(heading);
  layout->addSpacing(8);
  // A variant is a whole row that takes the tap and the keyboard, named after the variant.
  for (size_t at = 0; at < variants_.size(); ++at) {
    const Product& variant = variants_[at];
    auto* row = new QPushButton(this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then pick a
    // variant nobody pointed at.
    row->setAutoDefault(false);
    row->setAccessibleName(variant.name);
    row->setCursor(Qt::PointingHandCursor);
    // QPushButton sizes itself from its own text and icon, both empty here, not from the layout
    // inside it; the minimum keeps room for two lines of text.
    row->setMinimumHeight(52);
    row->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-bottom: 1px solid %1;"
                                      " border-radius: 0; padding: 0; }"
                                      "QPushButton:hover, QPushButton:focus { background: %2; }")
                           .arg(rgba(AppColors::divider), rgba(AppColors::primary, 20)));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(8, 4, 8, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(tillText(variant.name, 13, QFont::Normal, AppColors::text, row));
    texts->addWidget(tillText(variant.sku.value_or(QStringLiteral("-")), 11, QFont::Normal, AppColors::secondaryText, row));
    rowLayout->addLayout(texts, 1);
    rowLayout->addWidget(tillText(displayPrice(product, variant), 12, QFont::DemiBold, AppColors::primary, row));
    // Runs once the labels exist as children of the row, so that press, release and hover all
    // reach the button beneath them.
    for (QLabel* label : row->findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(row, &QPushButton::clicked, this, [this, at] {
      // accept() hides the dialog, so a further click delivered after the first is dropped and
      // chosen() goes out once.
      if (!isVisible()) return;
      // Receivers get a reference to this local copy, not to an element of variants_.
      const Product variant = variants_[at];
      accept();
      emit chosen(variant);
    });
    layout->addWidget(row);
  }
  layout->addSpacing(8);
  QPushButton* cancel = asWayOut(tillButton(QStringLiteral("Annuler"), this));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(cancel, 0, Qt::AlignRight);
}

}  // namespace zivora::app
