/*
 * Paints one product card per grid cell. paint() takes the product from the model and its picture
 * from the catalogue, draws the picture-filled or the framed card, and leaves the name, price and
 * badges to paintInfo(). infoLayout() measures with the same fonts and gaps that paintInfo() draws
 * with, so a change to either belongs in both. setLook() only stores the look; its caller has to
 * repaint the view.
 */
#include "modules/pos/views/product_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "core/database/schema/tables/products_table.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/views/product_grid_model.h"
#include "modules/pos/views/product_texts.h"
#include "widgets/app_icon.h"
#include "widgets/card_painting.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

QFont sized(const QFont& base, double points, int weight) {
  QFont font = base;
  font.setPointSizeF(points);
  font.setWeight(QFont::Weight(weight));
  return font;
}

constexpr int lineGap = 3;

// How much height a line of text takes: as tall as its letters, a little apart from the next. (The Arabic look's face
// keeps room above and below its letters for marks that a French name does not carry.)
int inkHeight(const QString& line, const QFont& font) {
  // drawInkLine() moves on by this same sum, which keeps the measured height equal to the drawn
  // one.
  return QFontMetrics(font).tightBoundingRect(line).height() + lineGap;
}

// Draws `line` centred across `area` with its letters starting at `top`; answers where the next line starts.
int drawInkLine(QPainter* painter, const QRect& area, int top, const QString& line, const QFont& font) {
  const QFontMetrics metrics(font);
  const QRect ink = metrics.tightBoundingRect(line);
  painter->setFont(font);
  // ink.top() counts from the baseline and is negative for letters above it. With `top` 100, an
  // ascent of 20 and an ink.top() of -14, the box starts at 94, the baseline falls at 114 and the
  // letters begin at 100.
  drawOwnText(painter, QRect(area.left(), top - metrics.ascent() - ink.top(), area.width(), metrics.height()),
              Qt::AlignHCenter | Qt::AlignTop, line);
  return top + ink.height() + lineGap;
}

void paintBadge(QPainter* painter, const QPoint& centre, const QString& text, QColor colour, const QFont& font) {
  const QFontMetrics metrics(font);
  // paintInfo() adds the same 12 and 2 when it places the badges, so the figures must agree.
  const QRect box(0, 0, metrics.horizontalAdvance(text) + 12, metrics.height() + 2);
  QRect placed = box;
  placed.moveCenter(centre);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawRoundedRect(placed, 5, 5);
  painter->setPen(Qt::white);
  painter->setFont(font);
  drawOwnText(painter, placed, Qt::AlignCenter, text);
}

}  // namespace

ProductCardDelegate::ProductCardDelegate(const ProductGridModel& model, TillCatalogue& catalogue, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), catalogue_(catalogue) {}

void ProductCardDelegate::setLook(const QString& imageDisplay, double textSize) {
  background_ = imageDisplay == QLatin1String("background");
  // QFont takes only sizes above zero, so anything else falls back to 11 points.
  textSize_ = textSize > 0 ? textSize : 11;
}

QPixmap ProductCardDelegate::icon(const QString& name, const QColor& colour, int size, qreal ratio) const {
  // The pixel ratio is part of the key, so a screen with another ratio gets a sharp pixmap of its
  // own instead of a stretched one.
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(name, colour.name()).arg(size).arg(ratio);
  auto found = icons_.find(key);
  if (found == icons_.end()) found = icons_.insert(key, AppIcon::pixmap(name, colour, size, ratio));
  return *found;
}

// Tries the arrangements in turn and keeps the first that fits `height`. When none fits, the last
// one stays and its height is larger than the one asked for, so callers must cope with that.
ProductCardDelegate::InfoLayout ProductCardDelegate::infoLayout(const QFont& base, const Product& product, int width,
                                                                int height) const {
  const QFont nameFont = sized(base, textSize_, QFont::DemiBold);
  const int price = inkHeight(displayPrice(product), sized(base, textSize_ + 2, QFont::Bold));
  const int badge = QFontMetrics(sized(base, 10, QFont::Normal)).height() + 2;
  const auto nameHeight = [&](int lines) {
    int taken = 0;
    for (const QString& line : fittedLines(product.name, nameFont, width, lines)) taken += inkHeight(line, nameFont);
    return taken;
  };
  const int nameLines = int(fittedLines(product.name, nameFont, width, 2).size());
  // The roomiest arrangement that fits: two badge rows, then one, then the name on one line.
  InfoLayout layout{nameLines, false, 0};
  for (const auto& [lines, badgesInARow] : {std::pair{nameLines, false}, std::pair{nameLines, true}, std::pair{1, true}}) {
    // With name lines of 17, a price of 20 and badges of 18, a two-line name takes 34 + 2 + 20 + 2
    // + 38 = 96 px, then 76 with the badges in a row, then 59 with one name line. A height of 80
    // gets the second.
    layout = {lines, badgesInARow, nameHeight(lines) + 2 + price + 2 + (badgesInARow ? badge : badge * 2 + 2)};
    if (layout.height <= height) break;
  }
  return layout;
}

// The cell must hold a product, as the pointer is used unchecked; paint() has already returned for
// an empty cell.
void ProductCardDelegate::paintInfo(QPainter* painter, const QRect& area, const QModelIndex& index, bool light) const {
  const Product* product = model_.product(index);
  const QFont nameFont = sized(painter->font(), textSize_, QFont::DemiBold);
  const QFont priceFont = sized(painter->font(), textSize_ + 2, QFont::Bold);
  const QFont badgeFont = sized(painter->font(), 10, QFont::Normal);
  const InfoLayout layout = infoLayout(painter->font(), *product, area.width(), area.height());
  const QFontMetrics badgeMetrics(badgeFont);
  const int badgeHeight = badgeMetrics.height() + 2;
  // A block of 76 px in an area of 100 starts 12 px down. One too tall for the area starts at the
  // top and runs over at the bottom, so the name stays in view.
  int y = area.top() + std::max(0, (area.height() - layout.height) / 2);
  painter->setPen(light ? QColor(Qt::white) : AppColors::text);
  for (const QString& line : fittedLines(product->name, nameFont, area.width(), layout.nameLines)) {
    y = drawInkLine(painter, area, y, line, nameFont);
  }
  y += 2;
  painter->setPen(light ? QColor(Qt::white) : AppColors::primary);
  y = drawInkLine(painter, area, y, displayPrice(*product), priceFont) + 2;
  const int alpha = light ? 180 : 255;
  // Negative stock counts as out of stock too.
  const bool out = product->warehouseStock < 1;
  QColor stockColour = out ? AppColors::error : AppColors::success;
  stockColour.setAlpha(alpha);
  const QString stock = out ? translated(QStringLiteral("out_of_stock"))
                            : translated(QStringLiteral("stock_status")) + QStringLiteral(": ") +
                                  QString::number(product->warehouseStock);
  QColor typeColour = product->isVariable ? AppColors::primary : AppColors::success;
  typeColour.setAlpha(alpha);
  const QString type = product->isVariable ? translated(QStringLiteral("var_badge")) : QStringLiteral("Simple");
  if (layout.badgesInARow) {
    // Side by side, in the reading order of the language.
    const int stockWidth = badgeMetrics.horizontalAdvance(stock) + 12;
    const int typeWidth = badgeMetrics.horizontalAdvance(type) + 12;
    // Badges of 80 and 50 px with 4 between them take 134, so around x = 100 they start at 33.
    // Left to right, the stock is at 33 and the type at 117; mirrored, the type is at 33 and the
    // stock at 87.
    const int left = area.center().x() - (stockWidth + 4 + typeWidth) / 2;
    const bool mirrored = painter->layoutDirection() == Qt::RightToLeft;
    const int stockX = mirrored ? left + typeWidth + 4 : left;
    const int typeX = mirrored ? left : left + stockWidth + 4;
    paintBadge(painter, QPoint(stockX + stockWidth / 2, y + badgeHeight / 2), stock, stockColour, badgeFont);
    paintBadge(painter, QPoint(typeX + typeWidth / 2, y + badgeHeight / 2), type, typeColour, badgeFont);
    return;
  }
  paintBadge(painter, QPoint(area.center().x(), y + badgeHeight / 2), stock, stockColour, badgeFont);
  y += badgeHeight + 2;
  paintBadge(painter, QPoint(area.center().x(), y + badgeHeight / 2), type, typeColour, badgeFont);
}

void ProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const Product* product = model_.product(index);
  if (!product) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QRect card = option.rect.adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(card), 12, 12);
  const TillCatalogue::Thumbnail thumbnail = catalogue_.thumbnail(product->id);
  // Nothing of a card spills over its neighbours.
  painter->setClipRect(option.rect);

  if (background_) {
    // This replaces the cell's clip, so the picture and the band both follow the card's rounded
    // corners.
    painter->setClipPath(outline);
    if (thumbnail.state == TillCatalogue::Picture::Shown) {
      // Cropped to cover the card.
      QRect source(QPoint(0, 0), card.size().scaled(thumbnail.image.size(), Qt::KeepAspectRatio));
      // The source is the largest area of the card's shape that the image holds. For a card of 160
      // x 140 and an image of 400 x 400 it is 400 x 350, taken from the middle.
      source.moveCenter(thumbnail.image.rect().center());
      painter->drawImage(card, thumbnail.image, source);
    } else {
      painter->fillRect(card, AppColors::pageBackground);
      const QPixmap package = icon(QStringLiteral("inventory_2"), AppColors::mutedText, 48, ratio);
      painter->drawPixmap(QRect(card.center().x() - 24, card.top() + 16, 48, 48), package);
    }
    // The texts are offered half the card, and 16 px are added for the 8 px padding on each side.
    // In a card 140 high, texts of 59 px fit the 70 offered and give a band of 75. paintInfo()
    // then gets those 59 px back and settles on the same arrangement.
    const int bandHeight =
        std::min(card.height(), infoLayout(painter->font(), *product, card.width() - 16, card.height() / 2).height + 16);
    const QRect band(card.left(), card.bottom() - bandHeight + 1, card.width(), bandHeight);
    painter->fillRect(band, QColor(0, 0, 0, 160));
    paintInfo(painter, band.adjusted(8, 8, -8, -8), index, true);
    // The focus outline below must not be cut by the rounded clip; restore() brings the earlier
    // clip back.
    painter->setClipping(false);
  } else {
    // A faint shadow, 2 px lower than the card. It goes first so that the card covers all but its
    // lower edge.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 14));
    painter->drawRoundedRect(QRectF(card).translated(0, 2), 12, 12);
    painter->setBrush(AppColors::surface);
    painter->setPen(QPen(AppColors::border, 1));
    painter->drawPath(outline);
    const QRect inner = card.adjusted(10, 10, -10, -10);
    const QRect picture(inner.center().x() - 20, inner.top(), 40, 40);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(picture), 8, 8);
    if (thumbnail.state == TillCatalogue::Picture::Shown) {
      // Without this inner save and restore the clip would stay on the 40 px square and hide the
      // texts drawn later.
      painter->save();
      painter->setClipPath(rounded);
      QRect source(QPoint(0, 0), QSize(40, 40).scaled(thumbnail.image.size(), Qt::KeepAspectRatio));
      source.moveCenter(thumbnail.image.rect().center());
      painter->drawImage(picture, thumbnail.image, source);
      painter->restore();
    } else {
      painter->setPen(Qt::NoPen);
      painter->setBrush(AppColors::pageBackground);
      painter->drawPath(rounded);
      const bool broken = thumbnail.state == TillCatalogue::Picture::Failed;
      const int size = broken ? 16 : 20;
      // center() of a 40 px square is 19 px from its left edge, as QRect rounds down. The + 1
      // makes up for it: 19 - 10 + 1 leaves 10 px on either side of a 20 px icon.
      painter->drawPixmap(QRect(picture.center().x() - size / 2 + 1, picture.center().y() - size / 2 + 1, size, size),
                          icon(broken ? QStringLiteral("broken_image") : QStringLiteral("inventory_2"),
                               AppColors::mutedText, size, ratio));
    }
    // Skips the picture's 40 px and a gap of 4.
    paintInfo(painter, inner.adjusted(0, 44, 0, 0), index, false);
  }
  // The base class never paints here, so this outline is the card's only sign of focus. It comes
  // last to lie over the picture and the band.
  if (option.state & QStyle::State_HasFocus) {
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(AppColors::primary, 2));
    painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);
  }
  painter->restore();
}

}  // namespace zivora::app
