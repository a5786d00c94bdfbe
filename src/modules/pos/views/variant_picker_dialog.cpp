/*
 * Shows the variants as tappable cards in a scrolling list and keeps the one tapped. The
 * constructor builds the frame and calls card() for each variant; card() draws the picture through
 * pictureOf() and connects the tap, which fills chosen_ before accepting. The caller reads
 * chosen() after the dialog has closed.
 */
#include "modules/pos/views/variant_picker_dialog.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/picture_source.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

constexpr int kPicture = 40;

// The variant's first picture cropped to fill the square with softened corners; the category
// icon without picture, the broken-picture icon for data that is no picture.
QPixmap pictureOf(const Product& variant) {
  const std::optional<QString> text = PictureSource::firstOf(variant.image);
  if (!text) return AppIcon::pixmap(QStringLiteral("inventory_2"), AppColors::mutedText, kPicture);
  // Bytes that cannot be decoded give a null image instead of an error, hence the check that
  // follows.
  const QImage image = QImage::fromData(PictureSource::of(*text).bytes);
  if (image.isNull()) return AppIcon::pixmap(QStringLiteral("broken_image"), AppColors::mutedText, kPicture);
  // Expanding makes the shorter side exactly 40 and lets the longer one overflow, and the copy
  // below cuts the middle out. A 200x100 picture becomes 80x40 and is cut from x = (80 - 40) / 2 =
  // 20, y = 0.
  const QImage scaled = image.scaled(kPicture, kPicture, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const QImage filled =
      scaled.copy((scaled.width() - kPicture) / 2, (scaled.height() - kPicture) / 2, kPicture, kPicture);
  QPixmap rounded(kPicture, kPicture);
  // A new pixmap has undefined content; without this fill the corners outside the clip would show
  // it.
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(0, 0, kPicture, kPicture, 8, 8);
  painter.setClipPath(clip);
  painter.drawImage(0, 0, filled);
  return rounded;
}

// Lets clicks fall through to the card, and returns the same label so that it can wrap the
// creation.
QLabel* passive(QLabel* label) {
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

VariantPickerDialog::VariantPickerDialog(const Product& product, const std::vector<Product>& variants, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(product.name);
  setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(product.name, this));
  auto* list = new QWidget(this);
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(0, 0, 0, 0);
  // Cards are created as children of the dialog; adding them to this layout moves them under the
  // list widget.
  for (const Product& variant : variants) cards->addWidget(card(variant));
  // Takes up the spare height, so a few cards stay together at the top.
  cards->addStretch();
  layout->addWidget(scrollingBody(list, this), 1);
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(cancel, 0, Qt::AlignTrailing);
}

QWidget* VariantPickerDialog::card(const Product& variant) {
  auto* card = new QPushButton(this);
  card->setProperty("variant", "outlined");
  card->setAccessibleName(variant.name);
  card->setMinimumHeight(60);
  auto* row = new QHBoxLayout(card);
  auto* picture = passive(new QLabel(card));
  picture->setPixmap(pictureOf(variant));
  picture->setFixedSize(kPicture, kPicture);
  row->addWidget(picture);
  auto* names = new QVBoxLayout;
  auto* name = passive(new QLabel(variant.name, card));
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  names->addWidget(name);
  // An empty SKU counts as a missing one, so the code line never ends in a blank.
  const QString sku = variant.sku && !variant.sku->isEmpty() ? *variant.sku : QStringLiteral("-");
  names->addWidget(passive(new QLabel(QStringLiteral("Code: ") + sku, card)));
  row->addLayout(names, 1);
  auto* figures = new QVBoxLayout;
  auto* price = passive(new QLabel(variant.price ? formatWholeDinars(*variant.price) : QStringLiteral("-"), card));
  price->setFont(bold);
  price->setAlignment(Qt::AlignTrailing);
  figures->addWidget(price);
  // Zero and negative stock both read "Rupture": -2 does, while 1 shows "Stock: 1". The card can
  // still be tapped either way.
  const bool out = variant.warehouseStock < 1;
  auto* stock = passive(new QLabel(out ? QStringLiteral("Rupture") : QStringLiteral("Stock: %1").arg(variant.warehouseStock), card));
  stock->setStyleSheet(QStringLiteral("color: %1;").arg((out ? AppColors::error : AppColors::success).name()));
  stock->setAlignment(Qt::AlignTrailing);
  figures->addWidget(stock);
  row->addLayout(figures);
  // The variant is captured by value because the reference points into the caller's vector, which
  // need not live until the tap. chosen_ is set before accept() so that whoever reacts to the
  // closing already finds it.
  connect(card, &QPushButton::clicked, this, [this, variant] {
    chosen_ = variant;
    accept();
  });
  return card;
}

}  // namespace zivora::app
